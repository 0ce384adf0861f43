#pragma once

#include <QStringView>
#include <QtGlobal>

// The days of the week a broadcast is on, read from the days field of the schedule: a set of
// weekdays, bit 0 Monday to bit 6 Sunday.
//
// Day names (Mo Tu We Th Fr Sa Su) stand alone, joined ("SaSu", "Tu,Fr") or as ranges that may
// wrap around the week ("Mo-Fr", "We-Mo"); digits 1 to 7 name days by number, 1 being Monday
// ("1245"). An empty field, "USB" and "LSB" mean daily. Every other code is one a date cannot
// decide (irregular, alternative frequency, Ramadan, the first Saturday of a month, a single date,
// tests, anything unknown): the broadcast may be on any day, so it counts as daily.
class BroadcastDays
{
public:
    static constexpr quint8 everyDayMask = 0x7F;

    constexpr BroadcastDays() = default;
    static constexpr BroadcastDays everyDay() { return fromMask(everyDayMask); }
    // The bits above the seventh are dropped.
    static constexpr BroadcastDays fromMask(quint8 mask)
    {
        BroadcastDays days;
        days.m_mask = mask & everyDayMask;
        return days;
    }
    static BroadcastDays parse(QStringView field);

    constexpr quint8 mask() const { return m_mask; }
    constexpr bool isEveryDay() const { return m_mask == everyDayMask; }
    // dayOfWeek as QDate gives it: 1 Monday to 7 Sunday; anything else is no day.
    constexpr bool includes(int dayOfWeek) const
    {
        return dayOfWeek >= 1 && dayOfWeek <= 7 && ((m_mask >> (dayOfWeek - 1)) & 1) != 0;
    }

    constexpr bool operator==(const BroadcastDays&) const = default;

private:
    quint8 m_mask = everyDayMask;
};

#pragma once

#include "JudgedDate.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The days a broadcast is on, read from the days field of the schedule: a set of weekdays (bit 0
// Monday to bit 6 Sunday), which a date of the month may narrow further.
//
// Day names (Mo Tu We Th Fr Sa Su) stand alone, joined ("SaSu", "Tu,Fr") or as ranges that may
// wrap around the week ("Mo-Fr", "We-Mo"); digits 1 to 7 name days by number, 1 being Monday
// ("1245"). "altFr" (alternate Fridays; the weeks are not known) is on those days. These depend
// on the date:
//   "1.Sa" to "5.Sa"  the first to fifth Saturday of the month (a digit 1 to 7 may name the day)
//   "1WeFr"           the first Wednesday of the month and the Friday after it
//   "Last7", "LastSa" the last Sunday, Saturday of the month
//   "MF-15"           Monday to Friday, up to the 15th of the month
//   "15Sep"           that date only
// "alt" (alternative frequency, not usually in use) is never on. An empty field, "USB" and "LSB"
// mean daily; so does every code no date decides (irregular, Ramadan, Haj, tentative, tests,
// anything unknown): the broadcast may be on any day.
class BroadcastDays
{
public:
    static constexpr quint8 everyDayMask = 0x7F;

    enum class Kind : quint8 {
        Weekly,     // on the days of the set
        NthOfMonth, // the nth anchor weekday of the month, and the days of the set after it
        LastOfMonth,
        UpToDayOfMonth,
        OnDate,
    };

    constexpr BroadcastDays() = default;
    static constexpr BroadcastDays everyDay() { return fromMask(everyDayMask); }
    static constexpr BroadcastDays never() { return fromMask(0); }
    // Weekly; the bits above the seventh are dropped.
    static constexpr BroadcastDays fromMask(quint8 mask)
    {
        return BroadcastDays(mask, Kind::Weekly, 0, 0);
    }
    // The nth (1 to 5) anchor weekday (1 Monday to 7 Sunday) of the month; each other day of
    // the mask counts in the week that follows that anchor day.
    static constexpr BroadcastDays nthOfMonth(int nth, int anchorDay, quint8 mask)
    {
        return BroadcastDays(mask, Kind::NthOfMonth, nth, anchorDay);
    }
    static constexpr BroadcastDays lastOfMonth(int dayOfWeek)
    {
        return BroadcastDays(dayBit(dayOfWeek), Kind::LastOfMonth, 0, 0);
    }
    static constexpr BroadcastDays upToDayOfMonth(quint8 mask, int lastDay)
    {
        return BroadcastDays(mask, Kind::UpToDayOfMonth, lastDay, 0);
    }
    static constexpr BroadcastDays onDate(DayMonth date)
    {
        return BroadcastDays(everyDayMask, Kind::OnDate, date.day, date.month);
    }
    static BroadcastDays parse(QStringView field);
    // The field in words for the list's tooltip: "Saturdays", "Monday to Friday", "First Saturday
    // of the month", "Alternate Fridays".
    static QString describe(QStringView field);

    // The weekdays the broadcast may fall on; an empty set is never.
    constexpr quint8 mask() const { return m_mask; }
    constexpr Kind kind() const { return m_kind; }
    constexpr bool isEveryDay() const { return m_mask == everyDayMask && m_kind == Kind::Weekly; }
    // Whether dayOfWeek (as QDate gives it: 1 Monday to 7 Sunday; anything else is no day) is in
    // the set of weekdays, whatever the date of the month.
    constexpr bool includes(int dayOfWeek) const
    {
        return dayOfWeek >= 1 && dayOfWeek <= 7 && ((m_mask >> (dayOfWeek - 1)) & 1) != 0;
    }
    // Whether the broadcast is on at the date. Inline: the list asks it for entries on the air.
    constexpr bool includes(const JudgedDate& date) const
    {
        if (!includes(date.dayOfWeek))
            return false;
        const int day = date.dayMonth.day;
        switch (m_kind) {
        case Kind::Weekly:
            return true;
        case Kind::NthOfMonth: {
            // The anchor day this date follows (or is), counted in days of this month.
            const int anchor = day - (date.dayOfWeek - m_b + 7) % 7;
            return anchor >= 1 && (anchor - 1) / 7 + 1 == m_a;
        }
        case Kind::LastOfMonth:
            return date.lastOfItsWeekday;
        case Kind::UpToDayOfMonth:
            return day <= m_a;
        case Kind::OnDate:
            return day == m_a && date.dayMonth.month == m_b;
        }
        return false;
    }

    constexpr bool operator==(const BroadcastDays&) const = default;

private:
    constexpr BroadcastDays(quint8 mask, Kind kind, int a, int b)
        : m_mask(mask & everyDayMask), m_kind(kind), m_a(quint8(a)), m_b(quint8(b))
    {
    }
    static constexpr quint8 dayBit(int dayOfWeek)
    {
        return dayOfWeek >= 1 && dayOfWeek <= 7 ? quint8(1u << (dayOfWeek - 1)) : 0;
    }

    quint8 m_mask = everyDayMask;
    Kind m_kind = Kind::Weekly;
    quint8 m_a = 0; // NthOfMonth: n; UpToDayOfMonth: the last day; OnDate: the day
    quint8 m_b = 0; // NthOfMonth: the anchor weekday; OnDate: the month
};

#pragma once

#include "JudgedDate.h"

#include <QDate>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The start and stop dates of a broadcast (fields 10 and 11): either, both or neither may be
// given. A broadcast with both is on from its start to its stop date, both included; a stop
// before the start runs across the new year ("3010" to "3101"). With only a start it is on from
// that day to the end of the season, with only a stop from the start of the season to that day.
class BroadcastDates
{
public:
    constexpr BroadcastDates() = default;
    constexpr BroadcastDates(std::optional<DayMonth> start, std::optional<DayMonth> stop)
        : m_start(pack(start)), m_stop(pack(stop))
    {
    }

    // A date field: DDMM at its start, a real day of that month; whatever follows (a last-heard
    // note such as "[0622]") is dropped. Anything else is no date.
    static std::optional<DayMonth> parseDate(QStringView field);
    static BroadcastDates parse(QStringView startField, QStringView stopField);

    std::optional<DayMonth> start() const { return unpack(m_start); }
    std::optional<DayMonth> stop() const { return unpack(m_stop); }
    constexpr bool isAlways() const { return m_start == 0 && m_stop == 0; }

    bool includes(const JudgedDate& date) const;
    bool includes(QDate date) const { return includes(JudgedDate::of(date)); }

    constexpr bool operator==(const BroadcastDates&) const = default;

private:
    // month * 32 + day, 0 for none: the whole pair fits in four bytes.
    static constexpr quint16 pack(std::optional<DayMonth> d) { return d ? quint16(d->key()) : 0; }
    static std::optional<DayMonth> unpack(quint16 key)
    {
        if (key == 0)
            return std::nullopt;
        return DayMonth{key % 32, key / 32};
    }

    quint16 m_start = 0;
    quint16 m_stop = 0;
};

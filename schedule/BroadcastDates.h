#pragma once

#include <QDate>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// A day of the year without its year: the schedule gives start and stop dates as DDMM.
struct DayMonth {
    int day = 1;   // 1 to 31, within the month (29 February included)
    int month = 1; // 1 to 12

    // An order of the days of a calendar year.
    constexpr int key() const { return month * 32 + day; }
    constexpr bool operator==(const DayMonth&) const = default;
};

// A date as the start and stop dates of a broadcast are compared with it. A schedule covers one
// season: an A season runs from the last Sunday of March to the last Sunday of October, a B
// season the rest of the year, across the new year. A date and the dates it is compared with are
// taken to lie in one season's year: January to December for a date in an A season, July to June
// for a date in a B season.
struct JudgedDate {
    DayMonth dayMonth;
    int seasonFirstMonth = 1; // 1 or 7

    static JudgedDate of(QDate date);
    // Where a day and month falls in the season's year: later days give larger numbers.
    constexpr int seasonKey(DayMonth d) const
    {
        return ((d.month - seasonFirstMonth + 12) % 12) * 32 + d.day;
    }
};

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

#pragma once

#include "Season.h"

#include <QDate>

// A day of the year without its year: the schedule gives start and stop dates as DDMM.
struct DayMonth {
    int day = 1;   // 1 to 31, within the month (29 February included)
    int month = 1; // 1 to 12

    // An order of the days of a calendar year.
    constexpr int key() const { return month * 32 + day; }
    constexpr bool operator==(const DayMonth&) const = default;
};

// The facts of one UTC date that the days, dates and persistence of a broadcast are judged by,
// worked out once for the date and then asked for every entry.
//
// The start and stop dates of a broadcast are compared with it as days of one season's year: a
// schedule covers one season, an A season from the last Sunday of March to the last Sunday of
// October, a B season the rest of the year, across the new year; so a date and the dates it is
// compared with are taken to lie in January to December for a date in an A season, July to June
// for a date in a B season.
struct JudgedDate {
    DayMonth dayMonth;
    int seasonFirstMonth = 1; // 1 or 7
    Season::Half seasonHalf = Season::Half::A;
    int dayOfWeek = 0; // 1 Monday to 7 Sunday as QDate gives it; 0 for no date
    // The date is among the last seven days of its month: the last of its weekday in the month.
    bool lastOfItsWeekday = false;

    static JudgedDate of(QDate date);
    // Where a day and month falls in the season's year: later days give larger numbers.
    constexpr int seasonKey(DayMonth d) const
    {
        return ((d.month - seasonFirstMonth + 12) % 12) * 32 + d.day;
    }
};

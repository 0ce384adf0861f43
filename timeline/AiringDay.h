#pragma once

#include "schedule/JudgedDate.h"
#include "schedule/ScheduleTable.h"

#include <QDate>

// Whether a broadcast airs on one UTC date, judged by its days, dates and persistence as OnAirRule
// judges the day a broadcast began: the part of a window across midnight that lies after midnight
// airs on the date when the broadcast began the day before. Without days and dates (or without a
// valid date) every broadcast airs every day.
class AiringDay
{
public:
    AiringDay() = default;
    AiringDay(QDate utcDate, bool useDaysAndDates);

    QDate date() const { return m_date; }
    bool usesDaysAndDates() const { return m_useDaysAndDates; }
    bool airs(const ScheduleTable& table, int entry, bool beganDayBefore) const;

private:
    struct Day {
        JudgedDate date;
        quint8 seasonsOnAir = 0;
    };
    static Day dayOf(QDate date);

    QDate m_date;
    bool m_useDaysAndDates = false;
    Day m_today;
    Day m_yesterday;
};

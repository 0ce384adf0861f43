#pragma once

#include "ActiveSeasons.h"
#include "BroadcastDates.h"
#include "BroadcastDays.h"
#include "ScheduleTable.h"
#include "TimeWindow.h"

#include <QDateTime>

// Whether a broadcast is on the air at one moment. A broadcast is on the air when the time of day
// lies in its time window (both ends included; a window whose end is before its start runs
// across midnight; an end of 0000 is 2400) and, when days and dates are used, the day it began is
// in one of its seasons (not an inactive entry, not a winter-only one in the summer season or the
// other way round), is one of its days and lies within its dates. For a window across midnight
// the broadcast began the day before when the time is in the part after midnight: a Saturday
// 2300-0100 broadcast is on the air on Sunday at 00:30, a "1.Sa" one on the Sunday after the
// first Saturday of the month. Without days and dates only the time of day counts.
//
// Built once for a moment and then asked for many entries.
class OnAirRule
{
public:
    // An invalid moment is judged as 00:00 on an unknown day: by the time of day only.
    OnAirRule(const QDateTime& moment, bool useDaysAndDates);

    // The UTC time of day, HHMM.
    int timeOfDay() const { return m_timeOfDay; }
    bool usesDaysAndDates() const { return m_useDaysAndDates; }

    // Inline: a rebuild asks for every entry of the schedule.
    bool isOnAir(int startTime, int endTime, BroadcastDays days, const BroadcastDates& dates,
                 ActiveSeasons seasons) const
    {
        if (!TimeWindow::TimeIsBetweenTwoTimes(m_timeOfDay, startTime, endTime))
            return false;
        if (!m_useDaysAndDates)
            return true;
        endTime = TimeWindow::endOf(startTime, endTime);
        const bool beganYesterday = endTime < startTime && m_timeOfDay <= endTime;
        const Day& began = beganYesterday ? m_yesterday : m_today;
        return seasons.isIn(began.seasonsOnAir) && days.includes(began.date) &&
               dates.includes(began.date);
    }
    bool isOnAir(const ScheduleTable& table, int entry) const
    {
        return isOnAir(table.startTimeArray.at(entry), table.endTimeArray.at(entry),
                       table.dayMaskArray.at(entry), table.datesArray.at(entry),
                       table.activeSeasonsArray.at(entry));
    }

private:
    struct Day {
        JudgedDate date;
        quint8 seasonsOnAir = 0; // ActiveSeasons::onAirIn the date's season

        static Day of(QDate date);
    };

    int m_timeOfDay = 0;
    bool m_useDaysAndDates = false;
    Day m_today;
    Day m_yesterday;
};

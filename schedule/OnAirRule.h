#pragma once

#include "BroadcastDates.h"
#include "BroadcastDays.h"
#include "ScheduleTable.h"
#include "TimeWindow.h"

#include <QDateTime>

// Whether a broadcast is on the air at one moment. A broadcast is on the air when the time of day
// lies in its time window (both ends included; a window whose end is before its start runs
// across midnight) and, when days and dates are used, it is not inactive, the day it began is one
// of its days and that day lies within its dates. For a window across midnight the broadcast
// began the day before when the time is in the part after midnight: a Saturday 2300-0100
// broadcast is on the air on Sunday at 00:30. Without days and dates only the time of day counts.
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
                 bool inactive) const
    {
        if (!TimeWindow::TimeIsBetweenTwoTimes(m_timeOfDay, startTime, endTime))
            return false;
        if (!m_useDaysAndDates)
            return true;
        if (inactive)
            return false;
        const bool beganYesterday = endTime < startTime && m_timeOfDay <= endTime;
        const Day& began = beganYesterday ? m_yesterday : m_today;
        return days.includes(began.dayOfWeek) && dates.includes(began.date);
    }
    bool isOnAir(const ScheduleTable& table, int entry) const
    {
        return isOnAir(table.startTimeArray.at(entry), table.endTimeArray.at(entry),
                       table.dayMaskArray.at(entry), table.datesArray.at(entry),
                       table.inactiveArray.at(entry));
    }

private:
    struct Day {
        int dayOfWeek = 0;
        JudgedDate date;
    };

    int m_timeOfDay = 0;
    bool m_useDaysAndDates = false;
    Day m_today;
    Day m_yesterday;
};

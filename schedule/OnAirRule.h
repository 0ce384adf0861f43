#pragma once

#include "BroadcastDates.h"
#include "BroadcastDays.h"

#include <QDateTime>

struct ScheduleTable;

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

    bool isOnAir(int startTime, int endTime, BroadcastDays days, const BroadcastDates& dates,
                 bool inactive) const;
    bool isOnAir(const ScheduleTable& table, int entry) const;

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

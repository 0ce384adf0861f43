#include "OnAirRule.h"

#include "ScheduleTable.h"
#include "TimeWindow.h"

OnAirRule::OnAirRule(const QDateTime& moment, bool useDaysAndDates)
{
    const QDateTime utc = moment.toUTC();
    if (!utc.isValid())
        return;
    m_timeOfDay = utc.time().hour() * 100 + utc.time().minute();
    m_useDaysAndDates = useDaysAndDates;
    const QDate today = utc.date();
    const QDate yesterday = today.addDays(-1);
    m_today = {today.dayOfWeek(), JudgedDate::of(today)};
    m_yesterday = {yesterday.dayOfWeek(), JudgedDate::of(yesterday)};
}

bool OnAirRule::isOnAir(int startTime, int endTime, BroadcastDays days, const BroadcastDates& dates,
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

bool OnAirRule::isOnAir(const ScheduleTable& table, int entry) const
{
    return isOnAir(table.startTimeArray.at(entry), table.endTimeArray.at(entry),
                   table.dayMaskArray.at(entry), table.datesArray.at(entry),
                   table.inactiveArray.at(entry));
}

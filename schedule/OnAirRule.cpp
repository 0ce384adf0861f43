#include "OnAirRule.h"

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

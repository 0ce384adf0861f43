/*
 * Works out once the facts every isOnAir call reads: the UTC time of day as HHMM, and today and
 * yesterday judged for broadcasts begun before midnight.
 */
#include "OnAirRule.h"

OnAirRule::Day OnAirRule::Day::of(QDate date)
{
    Day day;
    day.date = JudgedDate::of(date);
    day.seasonsOnAir = ActiveSeasons::onAirIn(day.date.seasonHalf);
    return day;
}

OnAirRule::OnAirRule(const QDateTime& moment, bool useDaysAndDates)
{
    const QDateTime utc = moment.toUTC();
    if (!utc.isValid())
        return;
    // 14:05 UTC gives 1405.
    m_timeOfDay = utc.time().hour() * 100 + utc.time().minute();
    m_useDaysAndDates = useDaysAndDates;
    m_today = Day::of(utc.date());
    m_yesterday = Day::of(utc.date().addDays(-1));
}

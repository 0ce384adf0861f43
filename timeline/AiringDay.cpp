/*
 * Computes, once per date, the judged date and the seasons on air for the UTC date and the day
 * before. airs() then picks one of the two and checks an entry's seasons, day mask and dates
 * against it.
 */
#include "AiringDay.h"

AiringDay::AiringDay(QDate utcDate, bool useDaysAndDates)
    : m_date(utcDate), m_useDaysAndDates(useDaysAndDates && utcDate.isValid())
{
    if (!m_useDaysAndDates)
        return;
    m_today = dayOf(utcDate);
    m_yesterday = dayOf(utcDate.addDays(-1));
}

AiringDay::Day AiringDay::dayOf(QDate date)
{
    Day day;
    day.date = JudgedDate::of(date);
    day.seasonsOnAir = ActiveSeasons::onAirIn(day.date.seasonHalf);
    return day;
}

bool AiringDay::airs(const ScheduleTable& table, int entry, bool beganDayBefore) const
{
    if (!m_useDaysAndDates)
        return true;
    // A part after midnight is judged by the day before.
    const Day& began = beganDayBefore ? m_yesterday : m_today;
    return table.activeSeasonsArray.at(entry).isIn(began.seasonsOnAir) &&
           table.dayMaskArray.at(entry).includes(began.date) &&
           table.datesArray.at(entry).includes(began.date);
}

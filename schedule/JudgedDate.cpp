/*
 * Fills the facts of one date once; an invalid date keeps every default.
 */
#include "JudgedDate.h"

JudgedDate JudgedDate::of(QDate date)
{
    JudgedDate judged;
    if (!date.isValid())
        return judged;
    judged.dayMonth = DayMonth{date.day(), date.month()};
    judged.seasonHalf = Season::of(date).half();
    judged.seasonFirstMonth = judged.seasonHalf == Season::Half::A ? 1 : 7;
    judged.dayOfWeek = date.dayOfWeek();
    // The 25th of a 31-day month: 25 + 7 = 32 > 31.
    judged.lastOfItsWeekday = date.day() + 7 > date.daysInMonth();
    return judged;
}

/*
 * Parses the DDMM start and stop fields into day-month pairs and judges a date against them; parse
 * runs parseDate on each field, and includes compares the keys that DayMonth and JudgedDate give.
 */
#include "BroadcastDates.h"

namespace {

int digit(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

} // namespace

std::optional<DayMonth> BroadcastDates::parseDate(QStringView field)
{
    // Fewer than four characters, or a non-digit among the first four, is no date.
    if (field.size() < 4)
        return std::nullopt;
    int digits[4];
    for (int i = 0; i < 4; ++i) {
        digits[i] = digit(field[i]);
        if (digits[i] < 0)
            return std::nullopt;
    }
    const int day = digits[0] * 10 + digits[1];
    const int month = digits[2] * 10 + digits[3];
    // A leap year, so that 29 February is a day.
    if (month < 1 || month > 12 || day < 1 || day > QDate(2024, month, 1).daysInMonth())
        return std::nullopt;
    return DayMonth{day, month};
}

BroadcastDates BroadcastDates::parse(QStringView startField, QStringView stopField)
{
    return BroadcastDates(parseDate(startField), parseDate(stopField));
}

bool BroadcastDates::includes(const JudgedDate& date) const
{
    const std::optional<DayMonth> from = start();
    const std::optional<DayMonth> to = stop();
    if (from && to) {
        // Walking forward from the start, the date comes no later than the stop.
        const int s = from->key();
        const int e = to->key();
        const int d = date.dayMonth.key();
        // With start 3010 and stop 3101, s is above e, so a date counts when it is on or after 30
        // October or on or before 31 January.
        return s <= e ? (s <= d && d <= e) : (d >= s || d <= e);
    }
    // With only one bound, date and bound are both compared through seasonKey, so the open end is
    // the edge of the date's season.
    const int d = date.seasonKey(date.dayMonth);
    if (from)
        return d >= date.seasonKey(*from);
    if (to)
        return d <= date.seasonKey(*to);
    // Neither date given: the broadcast is on every day.
    return true;
}

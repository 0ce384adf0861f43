// The days, start and stop fields of a schedule line ("days;start;stop", any bytes): the days are
// never an empty set nor beyond seven bits, a date is a real day of its month or absent, and
// judging any date by them stays within those rules.
#include "schedule/BroadcastDates.h"
#include "schedule/BroadcastDays.h"
#include "schedule/OnAirRule.h"
#include "schedule/TextDecoding.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {

void checkDate(const std::optional<DayMonth>& date)
{
    if (!date)
        return;
    if (date->month < 1 || date->month > 12 || date->day < 1 ||
        date->day > QDate(2024, date->month, 1).daysInMonth())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList fields = TextDecoding::decodeUtf8OrWindows1252(bytes).split(u';');
    const QString daysField = fields.value(0);
    const QString startField = fields.value(1);
    const QString stopField = fields.value(2);

    const BroadcastDays days = BroadcastDays::parse(daysField);
    if (days.mask() == 0 || days.mask() > BroadcastDays::everyDayMask)
        std::abort();
    if (BroadcastDays::parse(daysField.trimmed()) != days)
        std::abort();

    const std::optional<DayMonth> start = BroadcastDates::parseDate(startField);
    const std::optional<DayMonth> stop = BroadcastDates::parseDate(stopField);
    checkDate(start);
    checkDate(stop);
    const BroadcastDates dates = BroadcastDates::parse(startField, stopField);
    if (dates.start() != start || dates.stop() != stop || dates.isAlways() != (!start && !stop))
        std::abort();

    // A date range with both ends holds at least its start and its stop.
    if (start && stop) {
        const QDate first(2027, start->month, std::min(start->day, 28));
        const QDate last(2027, stop->month, std::min(stop->day, 28));
        if ((start->day <= 28 && !dates.includes(first)) ||
            (stop->day <= 28 && !dates.includes(last)))
            std::abort();
    }

    // Judged on every day of a week: a broadcast is on the air on a day only when that day is one
    // of its days; an entry that is on every day and always is on the air throughout its window.
    const QDate monday(2026, 4, 6);
    for (int d = 0; d < 7; ++d) {
        const QDateTime noon(monday.addDays(d), QTime(12, 0), Qt::UTC);
        const OnAirRule rule(noon, true);
        const bool on = rule.isOnAir(0, 2400, days, dates, false);
        if (on && !days.includes(d + 1))
            std::abort();
        if (days.isEveryDay() && dates.isAlways() && !on)
            std::abort();
        if (rule.isOnAir(0, 2400, days, dates, true) ||
            !OnAirRule(noon, false).isOnAir(0, 2400, days, dates, true))
            std::abort();
    }
    return 0;
}

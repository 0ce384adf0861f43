// The days, start, stop and persistence fields of a schedule line ("days;start;stop;persistence",
// any bytes): the days are an empty set only for "alt" and never beyond seven bits, a date is a
// real day of its month or absent, and judging every day of a year by them stays within those
// rules.
#include "schedule/ActiveSeasons.h"
#include "schedule/BroadcastDates.h"
#include "schedule/BroadcastDays.h"
#include "schedule/OnAirRule.h"
#include "schedule/TextDecoding.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <bit>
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
    const ActiveSeasons seasons = ActiveSeasons::parse(fields.value(3));

    const BroadcastDays days = BroadcastDays::parse(daysField);
    const bool alt = daysField.trimmed().compare(u"alt", Qt::CaseInsensitive) == 0;
    if ((days.mask() == 0) != alt || days.mask() > BroadcastDays::everyDayMask)
        std::abort();
    if (BroadcastDays::parse(daysField.trimmed()) != days)
        std::abort();
    if (days.isEveryDay() && days.kind() != BroadcastDays::Kind::Weekly)
        std::abort();
    if (BroadcastDays::describe(daysField).isEmpty())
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

    // Judged at noon on every day of a leap year: a broadcast is on the air on a day only when
    // that day is one of its weekdays and in one of its seasons; an entry that is on every day,
    // always and in both seasons is on the air throughout its window. One that needs a date of
    // the month is on at most once a month for each of its weekdays, a single date once a year.
    const QDate newYear(2028, 1, 1);
    int daysOn = 0;
    int daysOnInMonth[13] = {};
    for (QDate date = newYear; date.year() == 2028; date = date.addDays(1)) {
        const QDateTime noon(date, QTime(12, 0), Qt::UTC);
        const OnAirRule rule(noon, true);
        const bool on = rule.isOnAir(0, 2400, days, dates, seasons);
        if (on && (!days.includes(date.dayOfWeek()) || !seasons.includes(Season::of(date).half())))
            std::abort();
        if (days.isEveryDay() && dates.isAlways() &&
            seasons.which() == ActiveSeasons::Which::Both && !on)
            std::abort();
        if (rule.isOnAir(0, 2400, days, dates, ActiveSeasons(ActiveSeasons::Which::Neither)) ||
            !OnAirRule(noon, false)
                 .isOnAir(0, 2400, days, dates, ActiveSeasons(ActiveSeasons::Which::Neither)))
            std::abort();
        daysOn += on;
        daysOnInMonth[date.month()] += on;
    }
    switch (days.kind()) {
    case BroadcastDays::Kind::Weekly:
    case BroadcastDays::Kind::UpToDayOfMonth:
        break;
    case BroadcastDays::Kind::NthOfMonth:
    case BroadcastDays::Kind::LastOfMonth:
        for (int month = 1; month <= 12; ++month) {
            if (daysOnInMonth[month] > std::popcount(days.mask()))
                std::abort();
        }
        break;
    case BroadcastDays::Kind::OnDate:
        if (daysOn > 1)
            std::abort();
        break;
    }
    return 0;
}

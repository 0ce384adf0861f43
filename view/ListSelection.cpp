#include "ListSelection.h"

#include "radio/FrequencyFollowing.h"
#include "schedule/NumericText.h"
#include "schedule/TimeWindow.h"
#include "view/CodeMatch.h"

#include <cmath>

namespace {

bool codeMatches(const std::optional<QString>& wanted, const QString& field)
{
    return !wanted || field.compare(*wanted, Qt::CaseInsensitive) == 0;
}

// Entries that pass the test, kept only when the On Now button is up or they are on the air.
template <typename Test>
QList<ListedEntry> collect(const ScheduleTable& table, bool onNowButtonDown, const OnAirRule& now,
                           Test matches)
{
    QList<ListedEntry> rows;
    const int n = table.size();
    for (int i = 0; i < n; ++i) {
        if (!matches(i))
            continue;
        const bool onNow = now.isOnAir(table, i);
        if (!onNowButtonDown || onNow)
            rows.append({i, onNow});
    }
    return rows;
}

} // namespace

namespace ListSelection {

bool isOnNow(const ScheduleTable& table, int entry, const OnAirRule& now)
{
    return now.isOnAir(table, entry);
}

bool isOnNow(const ScheduleTable& table, int entry, const QDateTime& utc, bool useDaysAndDates)
{
    return OnAirRule(utc, useDaysAndDates).isOnAir(table, entry);
}

RebuiltList rebuild(const ScheduleTable& table, const ListFilter& filter, const OnAirRule& now,
                    int goToEntry)
{
    RebuiltList result;
    result.rows = collect(table, filter.onNowButtonDown, now, [&](int i) {
        const double freq = table.freqArray.at(i);
        return freq >= filter.minFreq && freq <= filter.maxFreq &&
               codeMatches(filter.countryCode, table.ituArray.at(i)) &&
               (!filter.targetCode ||
                CodeMatch::targetMatches(*filter.targetCode, filter.targetParts,
                                         table.targetArray.at(i))) &&
               (!filter.languageCode ||
                CodeMatch::languageMatches(*filter.languageCode, table.langArray.at(i)));
    });
    for (int row = 0; row < result.rows.size() && result.rows.at(row).entry <= goToEntry; ++row)
        result.topRow = row;
    return result;
}

QList<ListedEntry> search(const ScheduleTable& table, SearchKind kind, const QString& text,
                          bool onNowButtonDown, const OnAirRule& now)
{
    const int number = NumericText::leadingInt(text);
    const QString lower = text.toLower();
    auto keep = [&](auto matches) { return collect(table, onNowButtonDown, now, matches); };
    switch (kind) {
    case SearchKind::Station:
        return keep(
            [&](int i) { return table.stationArray.at(i).contains(lower, Qt::CaseInsensitive); });
    case SearchKind::Freq:
        return keep(
            [&](int i) { return NumericText::truncateToInt(table.freqArray.at(i)) == number; });
    case SearchKind::Time:
        return keep([&](int i) {
            return TimeWindow::TimeIsBetweenTwoTimes(number, table.startTimeArray.at(i),
                                                     table.endTimeArray.at(i));
        });
    case SearchKind::Country:
        return keep(
            [&](int i) { return table.ituArray.at(i).contains(lower, Qt::CaseInsensitive); });
    case SearchKind::Target:
        return keep(
            [&](int i) { return table.targetArray.at(i).contains(lower, Qt::CaseInsensitive); });
    case SearchKind::Language:
        return keep(
            [&](int i) { return CodeMatch::languageMatches(lower, table.langArray.at(i)); });
    }
    return {};
}

QList<ListedEntry> nearFrequency(const ScheduleTable& table, int kHz, bool onNowButtonDown,
                                 const OnAirRule& now)
{
    return collect(table, onNowButtonDown, now,
                   [&](int i) { return FrequencyFollowing::isNearby(table.freqArray.at(i), kHz); });
}

int firstRowAtOrAbove(const QList<double>& rowFrequencies, double kHz)
{
    for (int row = 0; row < rowFrequencies.size(); ++row) {
        if (rowFrequencies.at(row) >= kHz)
            return row;
    }
    return -1;
}

int followRow(const QList<double>& rowFrequencies, double kHz)
{
    return followRow(
        static_cast<int>(rowFrequencies.size()), [&](int row) { return rowFrequencies.at(row); },
        kHz);
}

} // namespace ListSelection

/*
 * Chooses which schedule entries the list shows, and finds rows in a list already built. Filters
 * and searches become per-entry tests: a text column's test is judged once per distinct text, then
 * looked up through each entry's text number. withSearchTest picks one test per search kind and
 * hands it to a callback, so the loop over entries never switches on the kind. collect runs a test
 * over every entry in order, marks each one bold when the OnAirRule finds it on the air, and drops
 * entries that are off the air while the On Now button is down.
 */
#include "ListSelection.h"

#include "schedule/NumericText.h"
#include "schedule/TimeWindow.h"
#include "view/CodeMatch.h"
#include "view/FrequencyFollowing.h"

#include <QRegularExpression>
#include <QtNumeric>
#include <algorithm>
#include <cmath>

namespace {

// Whether each distinct text of a column passes a test, judged once per text rather than once per
// entry: a season has a few hundred codes among its thousands of entries. Empty when every text
// passes.
template <typename Test> QList<bool> textsPassing(const TextColumn& column, bool tested, Test test)
{
    QList<bool> passing;
    // An untested column gives an empty list rather than one full of true values, and textPasses
    // reads that as every text passing.
    if (!tested)
        return passing;
    const QStringList& texts = column.texts();
    passing.reserve(texts.size());
    for (const QString& text : texts)
        passing.append(test(text));
    return passing;
}

bool textPasses(const QList<bool>& passing, const TextColumn& column, int entry)
{
    // The entry's text number indexes a list built from column.texts(), so both must come from the
    // same column.
    return passing.isEmpty() || passing.at(column.textNumber(entry));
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
        // The on-air check runs for every matching entry even with the button up, because the
        // row's bold mark needs it.
        const bool onNow = now.isOnAir(table, i);
        if (!onNowButtonDown || onNow)
            rows.append({i, onNow});
    }
    return rows;
}

// The codes of the table whose names the text finds; a few at most, so a list.
QStringList codesNamed(const QHash<QString, QString>* names, const QString& text)
{
    QStringList codes;
    // Without a name table there are no named codes, so the search matches the codes alone.
    if (!names)
        return codes;
    for (auto it = names->cbegin(); it != names->cend(); ++it) {
        if (ListSelection::nameMatches(it.value(), text))
            codes.append(it.key());
    }
    return codes;
}

// Calls use with the test of one entry for the search and returns what it returns. Each kind
// has a test of its own, so that the loop over the entries does not ask for the kind each time.
template <typename Use>
auto withSearchTest(const ScheduleTable& table, const ListSearch& search, Use use)
{
    const QString& text = search.text;
    const CodeNames* names = search.names;
    // A test of a text column judges each distinct text once.
    const auto useTexts = [&](const TextColumn& column, auto test) {
        // tested is true here, so passing holds one value per distinct text and is read with at()
        // without the empty check.
        const QList<bool> passing = textsPassing(column, true, test);
        return use([&](int i) { return passing.at(column.textNumber(i)); });
    };
    switch (search.kind) {
    case SearchKind::Station:
        return useTexts(table.stationArray, [&](const QString& station) {
            return station.contains(text, Qt::CaseInsensitive);
        });
    case SearchKind::Freq: {
        // Both sides drop the fraction: the text "9650" finds 9650.0 and 9650.9 but not 9649.9.
        const int number = NumericText::leadingInt(text);
        return use(
            [&](int i) { return NumericText::truncateToInt(table.freqArray.at(i)) == number; });
    }
    case SearchKind::Time: {
        const std::optional<int> time = ListSelection::searchTime(text);
        // A time that searchTime refuses breaks out of the switch and reaches the test that finds
        // nothing.
        if (!time)
            break;
        return use([&](int i) {
            return TimeWindow::TimeIsBetweenTwoTimes(*time, table.startTimeArray.at(i),
                                                     table.endTimeArray.at(i));
        });
    }
    case SearchKind::Country: {
        // A country code passes when the text occurs in it, or when it equals, without regard to
        // case, a code whose country name the text finds.
        const QStringList named = codesNamed(names ? &names->countries : nullptr, text);
        return useTexts(table.ituArray, [&](const QString& code) {
            return code.contains(text, Qt::CaseInsensitive) ||
                   std::any_of(named.cbegin(), named.cend(), [&](const QString& n) {
                       return code.compare(n, Qt::CaseInsensitive) == 0;
                   });
        });
    }
    case SearchKind::Distance: {
        // "within 3000 km", "3000 km" or "3000": the first number.
        const qsizetype digit =
            std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }) -
            text.cbegin();
        const int limit = NumericText::leadingInt(QStringView(text).mid(digit));
        const QList<float>* km = search.km;
        // A search without distances, or a text without a digit, finds nothing.
        if (!km || digit >= text.size())
            break;
        return use([km, limit](int i) {
            // value() gives NaN for an entry past the end of the distance list, so such entries
            // fail just as unknown distances do.
            const float d = km->value(i, qQNaN());
            return !std::isnan(d) && d <= limit;
        });
    }
    case SearchKind::Target:
        return useTexts(table.targetArray, [&](const QString& target) {
            return target.contains(text, Qt::CaseInsensitive);
        });
    case SearchKind::Language: {
        const QStringList named = codesNamed(names ? &names->languages : nullptr, text);
        return useTexts(table.langArray, [&](const QString& code) {
            // The code passes on the text itself or on any code whose language name the text
            // finds, each through the same list-aware language match.
            return CodeMatch::languageMatches(text, code) ||
                   std::any_of(named.cbegin(), named.cend(), [&](const QString& n) {
                       return CodeMatch::languageMatches(n, code);
                   });
        });
    }
    }
    // Reached only after a break; use still runs, so the caller gets its usual result, with no
    // rows.
    return use([](int) { return false; });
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
    // Each code filter becomes a per-text pass list, which is empty when the filter holds no
    // value.
    const QList<bool> countries =
        textsPassing(table.ituArray, filter.countryCode.has_value(), [&](const QString& code) {
            return code.compare(*filter.countryCode, Qt::CaseInsensitive) == 0;
        });
    const QList<bool> targets =
        textsPassing(table.targetArray, filter.targetCode.has_value(), [&](const QString& code) {
            return CodeMatch::targetMatches(*filter.targetCode, filter.targetParts, code);
        });
    const QList<bool> languages =
        textsPassing(table.langArray, filter.languageCode.has_value(), [&](const QString& code) {
            return CodeMatch::languageMatches(*filter.languageCode, code);
        });
    // The frequency limits are compared first, then keep, then the three code lookups.
    const auto passes = [&](int i) {
        const double freq = table.freqArray.at(i);
        return freq >= filter.minFreq && freq <= filter.maxFreq &&
               (!filter.keep || filter.keep(i)) && textPasses(countries, table.ituArray, i) &&
               textPasses(targets, table.targetArray, i) &&
               textPasses(languages, table.langArray, i);
    };
    RebuiltList result;
    if (filter.search) {
        // The search test is joined to the filter's test, so a search narrows the filtered list
        // rather than replacing it.
        result.rows = withSearchTest(table, *filter.search, [&](auto found) {
            return collect(table, filter.onNowButtonDown, now,
                           [&](int i) { return passes(i) && found(i); });
        });
    } else {
        result.rows = collect(table, filter.onNowButtonDown, now, passes);
    }
    // Rows are in entry order, so the loop stops at the first entry past goToEntry: rows for
    // entries 3, 8 and 15 with goToEntry 10 give topRow 1, and topRow stays 0 when every entry is
    // past it.
    for (int row = 0; row < result.rows.size() && result.rows.at(row).entry <= goToEntry; ++row)
        result.topRow = row;
    return result;
}

QList<ListedEntry> search(const ScheduleTable& table, SearchKind kind, const QString& text,
                          bool onNowButtonDown, const OnAirRule& now, const CodeNames* names)
{
    // No distance list is given here, so a Distance search through this function finds nothing.
    return withSearchTest(table, ListSearch{kind, text, names},
                          [&](auto found) { return collect(table, onNowButtonDown, now, found); });
}

std::optional<int> searchTime(const QString& text)
{
    // The first alternative takes "0930" or "09:30", the second "9:30"; "930" matches neither.
    static const QRegularExpression hhmm(
        QStringLiteral("^([0-9]{2}):?([0-9]{2})$|^([0-9]):([0-9]{2})$"));
    const QRegularExpressionMatch match = hhmm.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Only the second alternative fills groups 3 and 4, so text in group 3 marks a one-digit hour.
    const bool oneDigitHour = match.capturedLength(3) > 0;
    const int hour = match.captured(oneDigitHour ? 3 : 1).toInt();
    const int minute = match.captured(oneDigitHour ? 4 : 2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    // "09:30" gives 930.
    return hour * 100 + minute;
}

bool nameMatches(QStringView name, QStringView text)
{
    const QStringView wanted = text.trimmed();
    // A text shorter than two characters after trimming finds no name.
    if (wanted.size() < 2)
        return false;
    // Every occurrence is tried until one begins a word: "ger" in "Niger and Germany" is found
    // first inside Niger, which fails, then at Germany, which passes.
    for (qsizetype at = name.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
        if (at == 0 || !name.at(at - 1).isLetterOrNumber())
            return true;
    }
    return false;
}

QList<ListedEntry> nearFrequency(const ScheduleTable& table, int kHz, bool onNowButtonDown,
                                 const OnAirRule& now)
{
    // Uses the exact frequency: for kHz 77, entries from 76.0 to 78.0 pass.
    return collect(table, onNowButtonDown, now,
                   [&](int i) { return FrequencyFollowing::isNearby(table.freqArray.at(i), kHz); });
}

int firstRowAtOrAbove(const QList<ListedEntry>& rows, const ScheduleTable& table, double kHz)
{
    for (int row = 0; row < rows.size(); ++row) {
        // Scans in the order given, so for rows sorted by another column this is the first such
        // row in that order, not the lowest frequency above kHz.
        if (table.freqArray.at(rows.at(row).entry) >= kHz)
            return row;
    }
    return -1;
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
    // Hands the template a lambda that reads each row's frequency from the list.
    return followRow(
        static_cast<int>(rowFrequencies.size()), [&](int row) { return rowFrequencies.at(row); },
        kHz);
}

} // namespace ListSelection

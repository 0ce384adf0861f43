// Which entries the list shows, on the A26 season (9,360 broadcasts) at 12:00 UTC: a rebuild with
// a country chosen, a rebuild in On Now mode, each search kind, and reading the code tables.
// Goal: each under 5 ms. These judge the time of day only; the rebuilds with days and dates
// judged (a Saturday of the A season) have a goal of 1 ms.
#include "SeasonTables.h"
#include "schedule/CodeTable.h"
#include "view/ListSelection.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Every rebuild and search is judged at this one moment.
const QDateTime noonUtc(QDate(2026, 4, 4), QTime(12, 0), Qt::UTC);
// The same moment with days and dates judged as well.
const OnAirRule noon(noonUtc, false);
const OnAirRule noonWithDaysAndDates(noonUtc, true);

ListFilter unfiltered()
{
    ListFilter filter;
    // Only the frequency bounds are set, 0 to 90000. Each benchmark starts from this filter and
    // adds its own choices.
    filter.minFreq = 0;
    filter.maxFreq = 90000;
    return filter;
}

void rebuild(benchmark::State& state, const ListFilter& filter, const OnAirRule& now = noon)
{
    const ScheduleTable& table = a26Table();
    // Holds the row count of the last iteration; it is reported once, after timing.
    qsizetype rows = 0;
    for (auto _ : state) {
        // The table and filter do not change between iterations, so each pass does the same work.
        RebuiltList list = ListSelection::rebuild(table, filter, now, 5000);
        rows = list.rows.size();
        // Keeps the compiler from discarding the rebuilt list as unused.
        benchmark::DoNotOptimize(list);
    }
    // Setting the counter after the loop keeps it out of the measured time.
    state.counters["rows"] = double(rows);
}

void BM_RebuildCountryChosen(benchmark::State& state)
{
    ListFilter filter = unfiltered();
    filter.countryCode = QStringLiteral("chn");
    rebuild(state, filter);
}
BENCHMARK(BM_RebuildCountryChosen)->Unit(benchmark::kMicrosecond);

void BM_RebuildThreeFiltersChosen(benchmark::State& state)
{
    ListFilter filter = unfiltered();
    filter.countryCode = QStringLiteral("CHN");
    filter.targetCode = QStringLiteral("FE");
    filter.languageCode = QStringLiteral("M");
    rebuild(state, filter);
}
BENCHMARK(BM_RebuildThreeFiltersChosen)->Unit(benchmark::kMicrosecond);

void BM_RebuildOnNow(benchmark::State& state)
{
    ListFilter filter = unfiltered();
    filter.onNowButtonDown = true;
    rebuild(state, filter);
}
BENCHMARK(BM_RebuildOnNow)->Unit(benchmark::kMicrosecond);

void BM_RebuildAll(benchmark::State& state)
{
    rebuild(state, unfiltered());
}
BENCHMARK(BM_RebuildAll)->Unit(benchmark::kMicrosecond);

void BM_RebuildAllDaysAndDates(benchmark::State& state)
{
    rebuild(state, unfiltered(), noonWithDaysAndDates);
}
BENCHMARK(BM_RebuildAllDaysAndDates)->Unit(benchmark::kMicrosecond);

void BM_RebuildOnNowDaysAndDates(benchmark::State& state)
{
    ListFilter filter = unfiltered();
    filter.onNowButtonDown = true;
    rebuild(state, filter, noonWithDaysAndDates);
}
BENCHMARK(BM_RebuildOnNowDaysAndDates)->Unit(benchmark::kMicrosecond);

// Judging one moment starts with building its rule (weekdays, seasons of today and yesterday).
void BM_OnAirRuleBuild(benchmark::State& state)
{
    // Only the rule's construction is timed here, with days and dates judged.
    for (auto _ : state)
        benchmark::DoNotOptimize(OnAirRule(noonUtc, true));
}
BENCHMARK(BM_OnAirRuleBuild)->Unit(benchmark::kMicrosecond);

void search(benchmark::State& state, SearchKind kind, const char* text)
{
    const ScheduleTable& table = a26Table();
    // Converted once, outside the loop, so only the search is timed.
    const QString searchText = QString::fromLatin1(text);
    qsizetype rows = 0;
    for (auto _ : state) {
        QList<ListedEntry> found = ListSelection::search(table, kind, searchText, false, noon);
        rows = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(search, Station, SearchKind::Station, "radio")->Unit(benchmark::kMicrosecond);
// Times a search with empty text.
BENCHMARK_CAPTURE(search, StationEmpty, SearchKind::Station, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Freq, SearchKind::Freq, "9650")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Time, SearchKind::Time, "1200")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Country, SearchKind::Country, "chn")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Target, SearchKind::Target, "eu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Langauge, SearchKind::Language, "e")->Unit(benchmark::kMicrosecond);

void BM_NearFrequency(benchmark::State& state)
{
    const ScheduleTable& table = a26Table();
    // The nearFrequency result is kept alive so the call is not removed.
    for (auto _ : state)
        benchmark::DoNotOptimize(ListSelection::nearFrequency(table, 9650, false, noon));
}
BENCHMARK(BM_NearFrequency)->Unit(benchmark::kMicrosecond);

void BM_ReadCodeTables(benchmark::State& state)
{
    auto read = [](const char* name) {
        // The file path is built from a directory given as a build macro.
        QFile file(QStringLiteral(ORBELLE_RESOURCE_DIR "/") + QString::fromLatin1(name));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    };
    // The files are read once before timing, so the loop measures only the parsing of the three
    // tables.
    const QString countries = read("countries.txt");
    const QString targets = read("targets.txt");
    const QString languages = read("languages.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(CodeTable::readCountries(countries));
        benchmark::DoNotOptimize(CodeTable::readTargets(targets));
        benchmark::DoNotOptimize(CodeTable::readLanguages(languages));
    }
}
BENCHMARK(BM_ReadCodeTables)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();

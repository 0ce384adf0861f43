// Favourites and reminders at the sizes a keen listener reaches: 1,000 favourites, a star clicked
// and the list's marks worked out again (with the database write), matching them over five
// seasons' size, the next reminder, and what they add to the start.
#include "SeasonTables.h"
#include "userdata/FavouriteMatcher.h"
#include "userdata/FavouritesService.h"
#include "userdata/ReminderPlanner.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Favourites of every ninth entry, one in ten a whole station, all with a reminder and a tune.
Favourites someFavourites(const ScheduleTable& table, int count)
{
    Favourites list;
    for (int e = 0; e < table.size() && list.size() < count; e += 7) {
        Favourite f = list.size() % 10 == 9 ? Favourite::stationOf(table, e)
                                            : Favourite::broadcastOf(table, e);
        if (std::any_of(list.cbegin(), list.cend(),
                        [&](const Favourite& o) { return o.sameAs(f); }))
            continue;
        f.id = list.size() + 1;
        f.reminder = {true, 5, true};
        list.append(f);
    }
    return list;
}

QDateTime moment()
{
    return QDateTime(QDate(2026, 6, 13), QTime(17, 48), Qt::UTC);
}

void fillDatabase(const QString& folder, int count)
{
    UserDatabase db(folder);
    db.addFavourites(someFavourites(a26Table(), count));
}

void BM_FavouriteStarToggle(benchmark::State& state)
{
    QTemporaryDir dir;
    fillDatabase(dir.path(), 1000);
    FavouritesService service(dir.path(), moment);
    service.setSchedule(&a26Table());
    const int entry = 4; // not among the favourites
    for (auto _ : state) {
        const bool now = service.toggleBroadcast(entry);
        benchmark::DoNotOptimize(now);
    }
    state.counters["favourites"] = double(service.favourites().size());
}
BENCHMARK(BM_FavouriteStarToggle)->Unit(benchmark::kMillisecond);

void BM_FavouriteMatchFiveSeasons(benchmark::State& state)
{
    const ScheduleTable& table = fiveSeasonsTable();
    const Favourites favs = someFavourites(table, 1000);
    int notInSeason = 0;
    for (auto _ : state) {
        const FavouriteMarks marks = FavouriteMatcher::match(table, favs);
        notInSeason = marks.notInSeason;
        benchmark::DoNotOptimize(notInSeason);
    }
    state.counters["entries"] = table.size();
}
BENCHMARK(BM_FavouriteMatchFiveSeasons)->Unit(benchmark::kMillisecond);

void BM_NextReminder(benchmark::State& state)
{
    const ScheduleTable& table = a26Table();
    const Favourites favs = someFavourites(table, 1000);
    const FavouriteMarks marks = FavouriteMatcher::match(table, favs);
    const QDateTime now = moment();
    for (auto _ : state) {
        const ReminderPlan plan = ReminderPlanner::plan(table, favs, marks, {}, now);
        benchmark::DoNotOptimize(plan.next);
    }
}
BENCHMARK(BM_NextReminder)->Unit(benchmark::kMillisecond);

// What the favourites add to the start: the database opened and read, the favourites matched to
// the season and the next reminder found.
void BM_FavouritesStartup(benchmark::State& state)
{
    QTemporaryDir dir;
    fillDatabase(dir.path(), int(state.range(0)));
    for (auto _ : state) {
        FavouritesService service(dir.path(), moment);
        service.setSchedule(&a26Table());
        benchmark::DoNotOptimize(service.nextReminderText());
    }
}
BENCHMARK(BM_FavouritesStartup)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

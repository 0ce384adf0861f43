// The map window and the distance column: the map's first paint (the window made and painted
// whole, 1000 x 540, offscreen), a repaint with 2,000 listed sites, and the distance and bearing
// of every entry of five seasons' size for a new listener location.
// Goals: first paint < 30 ms, repaint < 16 ms, distances < 10 ms.
#include "FiveSeasons.h"
#include "QtBenchmarkMain.h"
#include "map/MapWindow.h"
#include "map/SiteDistances.h"
#include "schedule/ScheduleParser.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// Returns an empty array when the file cannot be opened, so a missing resource reaches the readers
// as empty input.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The function-local static parses the shipped sites once per program, and every benchmark below
// shares the result.
const SiteTable& shippedSites()
{
    static const SiteTable sites = SiteTable::read(
        QString::fromUtf8(readFile(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/sites.txt"))));
    return sites;
}

// Read on first use and kept for the rest of the program, so no timed loop pays for loading the
// coastlines.
const WorldMap& world()
{
    static const WorldMap map =
        WorldMap::read(readFile(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/world-110m.bin")))
            .value();
    return map;
}

// Parsed on first use only, so the timed loops never include parsing five seasons.
const ScheduleTable& fiveSeasons()
{
    static const ScheduleTable table = ScheduleParser::parseScheduleBytes(fiveSeasonsOfA26());
    return table;
}

// 2,000 sites spread over the Earth, one broadcast at each, half of them on the air at noon.
struct TwoThousandSites {
    SiteTable sites;
    ScheduleTable table;
    TwoThousandSites()
    {
        QString text;
        for (int i = 0; i < 2000; ++i) {
            const double lat = -60 + (i * 37 % 1400) / 10.0;
            const double lon = -180 + (i * 173 % 3600) / 10.0;
            // Each line has tab-separated fields: the name, an empty field, latitude, longitude,
            // and a description that repeats the index.
            text += QStringLiteral("X%1\t\t%2\t%3\tsite %1\n").arg(i).arg(lat).arg(lon);
        }
        sites = SiteTable::read(text);
        // Entry i is on 6000 + i kHz, and its fourth field carries X<i>, the same name as site i.
        // Odd entries run 1100-1300, which covers noon; even entries run 1300-1400, which does
        // not.
        QByteArray schedule = "kHz;Time;Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop;\n";
        for (int i = 0; i < 2000; ++i)
            schedule += QByteArray::number(6000 + i) + (i % 2 ? ";1100-1300" : ";1300-1400") +
                        ";;X" + QByteArray::number(i) + ";Station " + QByteArray::number(i) +
                        ";E;Eu;;1;;\n";
        table = ScheduleParser::parseScheduleBytes(schedule);
    }
};

// At 12:00 UTC only the odd entries of TwoThousandSites fall inside their times.
const QDateTime noon(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);

// Returns the indices 0 to size - 1, meaning every entry is listed; an empty table gives an empty
// list.
QList<int> allOf(const ScheduleTable& table)
{
    QList<int> all(table.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// A new MapWindow is built in every iteration, so construction, setup and the first full render
// are all timed together. The image is allocated once, outside the loop.
void BM_MapFirstPaint(benchmark::State& state)
{
    const ScheduleTable& table = fiveSeasons();
    const QList<int> listed = allOf(table);
    QImage image(1000, 540, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        MapWindow window(&table, &shippedSites(), &world());
        window.resize(1000, 540);
        window.setListed(listed);
        window.setNow(noon, true);
        window.setListener(LatLon{51.5, -0.12});
        window.render(&image);
    }
}
BENCHMARK(BM_MapFirstPaint)->Unit(benchmark::kMillisecond);

// The data is static and built once. The window is set up and rendered once before the loop, so
// only the repaints are timed.
void BM_MapRepaint2000Sites(benchmark::State& state)
{
    static const TwoThousandSites data;
    MapWindow window(&data.table, &data.sites, &world());
    window.resize(1000, 540);
    window.setListed(allOf(data.table));
    window.setListener(LatLon{51.5, -0.12});
    window.selectEntry(7);
    QImage image(1000, 540, QImage::Format_ARGB32_Premultiplied);
    window.setNow(noon, true);
    window.render(&image); // the map itself drawn once, as on screen
    int sites = 0;
    for (auto _ : state) {
        // setNow is called again before each render, so every timed repaint starts from a new time
        // being set.
        window.setNow(noon, true);
        window.render(&image);
        // The counter holds the size of siteScreenPoints after the last render.
        sites = int(window.siteScreenPoints().size());
    }
    state.counters["sites"] = sites;
}
BENCHMARK(BM_MapRepaint2000Sites)->Unit(benchmark::kMillisecond);

// EntrySites is built once before the loop, so only SiteDistances::compute is timed.
void BM_SiteDistancesFiveSeasons(benchmark::State& state)
{
    const ScheduleTable& table = fiveSeasons();
    const EntrySites entrySites(table, shippedSites());
    double lon = 0;
    for (auto _ : state) {
        // The longitude steps 1, 2, … 171 and then wraps to -170, so each iteration uses a
        // listener location different from the one before.
        lon = lon > 170 ? -170 : lon + 1;
        SiteDistances distances =
            SiteDistances::compute(entrySites, shippedSites(), LatLon{48.0, lon});
        benchmark::DoNotOptimize(distances);
    }
    state.counters["entries"] = table.size();
}
BENCHMARK(BM_SiteDistancesFiveSeasons)->Unit(benchmark::kMillisecond);

// Times the EntrySites construction on its own, which BM_SiteDistancesFiveSeasons leaves outside
// its timing.
void BM_EntrySitesFiveSeasons(benchmark::State& state)
{
    const ScheduleTable& table = fiveSeasons();
    for (auto _ : state) {
        EntrySites entrySites(table, shippedSites());
        benchmark::DoNotOptimize(entrySites);
    }
}
BENCHMARK(BM_EntrySitesFiveSeasons)->Unit(benchmark::kMillisecond);

// The file is read once before the loop; only SiteTable::read on the text is timed.
void BM_ReadSiteTable(benchmark::State& state)
{
    const QString text =
        QString::fromUtf8(readFile(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/sites.txt")));
    for (auto _ : state) {
        SiteTable sites = SiteTable::read(text);
        benchmark::DoNotOptimize(sites);
    }
}
BENCHMARK(BM_ReadSiteTable)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

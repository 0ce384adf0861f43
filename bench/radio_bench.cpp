// The CI-V parser on a long stream of replies, answers, frames for other addresses and noise;
// frequency following on the A26 season (9,360 broadcasts): refilling the list with the
// broadcasts within 1 kHz, scrolling it, and a report of an unchanged frequency.
#include "BenchServices.h"
#include "app/App.h"
#include "bench/QtBenchmarkMain.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/CivParser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// About 1 MB: a third frequency replies (4 and 5 bytes), the rest OK answers, frames for other
// addresses, resets and random bytes, from a fixed seed.
const QByteArray& mixedStream()
{
    static const QByteArray stream = [] {
        const QByteArray pieces[] = {
            QByteArray::fromHex("FEFEEA040300006509 00FD"),
            QByteArray::fromHex("FEFEEA040350007715FD"),
            QByteArray::fromHex("FEFEEA04FBFD"),
            QByteArray::fromHex("FEFE0004 0300006509 00FD"),
            QByteArray::fromHex("FEFEEA0403 00FC 6509 00FD"),
        };
        QRandomGenerator random(2026);
        QByteArray bytes;
        bytes.reserve(1 << 20);
        while (bytes.size() < (1 << 20)) {
            const quint32 pick = random.bounded(8);
            if (pick < 5) {
                bytes += pieces[pick];
            } else {
                for (quint32 i = random.bounded(1, 24); i > 0; --i)
                    bytes += char(random.bounded(256));
            }
        }
        return bytes;
    }();
    return stream;
}

void BM_CivParserThroughput(benchmark::State& state)
{
    const QByteArray& stream = mixedStream();
    CivParser parser;
    double sum = 0;
    for (auto _ : state) {
        parser.feed(stream, [&sum](double kHz) { sum += kHz; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_CivParserThroughput)->Unit(benchmark::kMillisecond);

// The application with its main window shown on the A26 season, as at start-up.
class Following
{
public:
    Following()
    {
        QFile::copy(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"),
                    QDir(m_dir.path()).filePath(QStringLiteral("sked.csv.txt")));
        m_app = std::make_unique<App>(
            benchServices(m_dir.path(), QDateTime(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC)));
        m_app->prefs() = Preferences::defaults();
        window = m_app->mainWindow();
        window->resize(800, 430);
        window->show();
        QApplication::processEvents();
    }
    ~Following() { m_app.reset(); }

    App& app() { return *m_app; }
    EIBIWIndow* window = nullptr;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<App> m_app;
};

void BM_FollowRefill(benchmark::State& state)
{
    Following following;
    following.app().prefs().prefsScrollEntriesWhenRadioTuned = false;
    // Two frequencies in turn, so that every report is acted on.
    const double reports[] = {9650.05, 15770.05};
    int n = 0;
    for (auto _ : state) {
        following.window->NewFreqFromSdr(reports[n++ & 1]);
        benchmark::DoNotOptimize(following.window->ListCount());
    }
    state.counters["rows"] = following.window->ListCount();
}
BENCHMARK(BM_FollowRefill)->Unit(benchmark::kMicrosecond);

// The first report after the whole season was listed: the list of 9,360 rows is emptied.
void BM_FollowRefillFromFullList(benchmark::State& state)
{
    Following following;
    following.app().prefs().prefsScrollEntriesWhenRadioTuned = false;
    for (auto _ : state) {
        state.PauseTiming();
        following.window->PushButtonAll()->click();
        // Forgets the last frequency set, so that the report acts.
        following.window->rememberTunedFrequency(0);
        state.ResumeTiming();
        following.window->NewFreqFromSdr(9650.05);
        benchmark::DoNotOptimize(following.window->ListCount());
    }
}
BENCHMARK(BM_FollowRefillFromFullList)->Unit(benchmark::kMicrosecond);

void BM_FollowScroll(benchmark::State& state)
{
    Following following;
    const double reports[] = {9650.05, 15770.05};
    int n = 0;
    for (auto _ : state) {
        following.window->NewFreqFromSdr(reports[n++ & 1]);
        benchmark::DoNotOptimize(following.window->ScrollPosition());
    }
}
BENCHMARK(BM_FollowScroll)->Unit(benchmark::kMicrosecond);

void BM_FollowUnchangedFrequency(benchmark::State& state)
{
    Following following;
    following.window->NewFreqFromSdr(9650.05);
    for (auto _ : state)
        following.window->NewFreqFromSdr(9650.05);
}
BENCHMARK(BM_FollowUnchangedFrequency)->Unit(benchmark::kNanosecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

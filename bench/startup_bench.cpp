// Process start to the first paint of the main window, and peak memory at that moment, for
// Orbelle with its built-in schedule, for a bare Qt window and for a window of Orbelle's layout
// that loads no data (all offscreen).
#include "FiveSeasons.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Starts the program, waits for its "painted <kB>" line; returns the seconds taken, or -1.
double startToFirstPaint(const QString& program, long* peakKiB, const QByteArray& documentsSchedule)
{
    QTemporaryDir home;
    if (!documentsSchedule.isEmpty()) {
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QFile file(home.path() + QStringLiteral("/Documents/sked.csv.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(documentsSchedule);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORBELLE_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    // No season download: a benchmark never reaches beyond this machine.
    env.insert(QStringLiteral("ORBELLE_EIBI_URL"), QString());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(10000))
        out += process.readAllStandardOutput();
    const double seconds = timer.nsecsElapsed() / 1e9;
    process.waitForFinished(10000);
    if (!out.startsWith("painted "))
        return -1;
    *peakKiB = out.mid(8).trimmed().toLong();
    return seconds;
}

void runStartup(benchmark::State& state, const QString& program,
                const QByteArray& documentsSchedule = {})
{
    long peak = 0;
    for (auto _ : state) {
        const double seconds = startToFirstPaint(program, &peak, documentsSchedule);
        if (seconds < 0) {
            state.SkipWithError("the program did not report its first paint");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["peak_KiB"] = static_cast<double>(peak);
}

void BM_StartupBareWindow(benchmark::State& state)
{
    runStartup(state, QStringLiteral(ORBELLE_BARE_WINDOW));
}
BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupLayoutWindow(benchmark::State& state)
{
    runStartup(state, QStringLiteral(ORBELLE_LAYOUT_WINDOW));
}
BENCHMARK(BM_StartupLayoutWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupOrbelle(benchmark::State& state)
{
    runStartup(state, QStringLiteral(ORBELLE_EXECUTABLE));
}
BENCHMARK(BM_StartupOrbelle)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupOrbelleFiveSeasons(benchmark::State& state)
{
    runStartup(state, QStringLiteral(ORBELLE_EXECUTABLE), fiveSeasonsOfA26());
}
BENCHMARK(BM_StartupOrbelleFiveSeasons)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

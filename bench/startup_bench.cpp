// Process start to the first paint of the main window, and peak memory at that moment, for
// Orbelle with its built-in schedule, for a bare Qt window and for a window of Orbelle's layout
// that loads no data (all offscreen). The programs are started in turn, one start of each per
// round, and each benchmark reports its program's starts: a busy spell of the machine then falls
// on all of them alike, and the ratios between them stay fair.
#include "FiveSeasons.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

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

enum Program { Bare, Layout, Orbelle, OrbelleFiveSeasons, ProgramCount };

struct Start {
    double seconds;
    long peakKiB;
};

// The next start of a program: a new round of every program once its starts run out.
Start nextStart(Program program)
{
    static std::array<std::vector<Start>, ProgramCount> starts;
    static std::array<size_t, ProgramCount> used{};
    if (used[program] == starts[program].size()) {
        static const QByteArray fiveSeasons = fiveSeasonsOfA26();
        const std::array<QString, ProgramCount> programs = {
            QStringLiteral(ORBELLE_BARE_WINDOW), QStringLiteral(ORBELLE_LAYOUT_WINDOW),
            QStringLiteral(ORBELLE_EXECUTABLE), QStringLiteral(ORBELLE_EXECUTABLE)};
        for (int p = 0; p < ProgramCount; ++p) {
            long peak = 0;
            const double seconds = startToFirstPaint(
                programs[p], &peak, p == OrbelleFiveSeasons ? fiveSeasons : QByteArray());
            starts[p].push_back({seconds, peak});
        }
    }
    return starts[program][used[program]++];
}

void runStartup(benchmark::State& state, Program program)
{
    long peak = 0;
    for (auto _ : state) {
        const Start start = nextStart(program);
        if (start.seconds < 0) {
            state.SkipWithError("the program did not report its first paint");
            break;
        }
        peak = start.peakKiB;
        state.SetIterationTime(start.seconds);
    }
    state.counters["peak_KiB"] = static_cast<double>(peak);
}

void BM_StartupBareWindow(benchmark::State& state)
{
    runStartup(state, Bare);
}
BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupLayoutWindow(benchmark::State& state)
{
    runStartup(state, Layout);
}
BENCHMARK(BM_StartupLayoutWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupOrbelle(benchmark::State& state)
{
    runStartup(state, Orbelle);
}
BENCHMARK(BM_StartupOrbelle)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartupOrbelleFiveSeasons(benchmark::State& state)
{
    runStartup(state, OrbelleFiveSeasons);
}
BENCHMARK(BM_StartupOrbelleFiveSeasons)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

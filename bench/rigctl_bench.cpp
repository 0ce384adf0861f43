// The rigctl link against Hamlib's rigctld with its dummy radio, at the link's real timing:
// how long after another program turns the "knob" (sends `F`) the link reports the new frequency,
// and what the link costs while it only polls an idle radio four times a second.
#include "bench/QtBenchmarkMain.h"
#include "radio/RigctlLink.h"
#include "tests/radio/RigctldProcess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>

namespace {

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the link reports a frequency, for at most ms milliseconds.
void waitForReport(const RigctlLink& link, int ms)
{
    QEventLoop loop;
    QObject::connect(&link, &RadioLink::frequencyReported, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A link connected to a fresh rigctld that has reported the dummy's first frequency.
struct ConnectedLink {
    bool start(benchmark::State& state)
    {
        if (!rigctld.start()) {
            state.SkipWithError(qPrintable(rigctld.error()));
            return false;
        }
        QObject::connect(&link, &RadioLink::frequencyReported, [this](double kHz) {
            lastKHz = kHz;
            ++reports;
        });
        QObject::connect(&link, &RadioLink::traffic,
                         [this](RadioLink::Direction direction, const QByteArray&) {
                             requests += direction == RadioLink::Direction::Sent ? 1 : 0;
                         });
        Preferences prefs = Preferences::defaults();
        prefs.rigPort = rigctld.port();
        link.applySettings(prefs);
        waitForReport(link, 5000);
        if (reports == 0) {
            state.SkipWithError("the link reported no frequency");
            return false;
        }
        return true;
    }

    RigctldProcess rigctld;
    RigctlLink link;
    double lastKHz = 0;
    int reports = 0;
    int requests = 0;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each iteration turns the knob 20 times, at moments spread evenly over the link's poll interval
// (a knob turned right after a report would always wait a whole interval, as a real hand does
// not), and records the median time from the `F` to frequencyReported.
void BM_RigctlKnobToLink(benchmark::State& state)
{
    ConnectedLink connected;
    if (!connected.start(state))
        return;
    QTcpSocket knob;
    knob.connectToHost(QHostAddress::LocalHost, connected.rigctld.port());
    if (!knob.waitForConnected(5000)) {
        state.SkipWithError("the second client cannot connect");
        return;
    }
    QRandomGenerator random(2026);
    constexpr int turns = 20;
    std::vector<double> all;
    int turn = 0;
    for (auto _ : state) {
        std::vector<double> seconds;
        for (int i = 0; i < turns; ++i, ++turn) {
            // The last report came right after a poll; wait into the next interval.
            runEventsFor(i * 250 / turns + int(random.bounded(250 / turns)));
            const double kHz = (turn % 2 == 0) ? 9650 : 15770;
            const int reportsBefore = connected.reports;
            QElapsedTimer since;
            since.start();
            knob.write("F " + QByteArray::number(qint64(kHz * 1000)) + '\n');
            knob.flush();
            while (connected.lastKHz != kHz && since.elapsed() < 5000)
                waitForReport(connected.link, 5000);
            if (connected.lastKHz != kHz || connected.reports != reportsBefore + 1) {
                state.SkipWithError("the link did not report the new frequency once");
                return;
            }
            seconds.push_back(double(since.nsecsElapsed()) / 1e9);
            knob.readAll();
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2]);
        all.insert(all.end(), seconds.begin(), seconds.end());
    }
    std::sort(all.begin(), all.end());
    state.counters["p90_ms"] = all[all.size() * 9 / 10] * 1000;
    state.counters["max_ms"] = all.back() * 1000;
    state.counters["turns"] = double(all.size());
}
BENCHMARK(BM_RigctlKnobToLink)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's CPU time (user and system) over 10 s of polling an idle dummy radio, scaled to
// one minute; 600 ms per minute is 1 % of one core.
void BM_RigctlIdlePolling(benchmark::State& state)
{
    ConnectedLink connected;
    if (!connected.start(state))
        return;
    constexpr int measureMs = 10000;
    for (auto _ : state) {
        runEventsFor(1000);
        const int requestsBefore = connected.requests;
        const double before = cpuSeconds();
        runEventsFor(measureMs);
        const double perMinute = (cpuSeconds() - before) * 60000 / measureMs;
        state.SetIterationTime(perMinute);
        state.counters["cpu_pct"] = perMinute / 60 * 100;
        state.counters["reads_per_s"] =
            double(connected.requests - requestsBefore) * 1000 / measureMs;
    }
}
BENCHMARK(BM_RigctlIdlePolling)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

// What one append to the serial debug window costs with the text empty, half full and at its cap:
// the cost must not grow with the text (the trimming at the cap is included, spread over appends).
// And how soon the window answers again after a flood of line ends, and what the flood costs in
// memory.
#include "app/App.h"
#include "app/StartupProbe.h"
#include "bench/QtBenchmarkMain.h"
#include "diagnostics/SerialDebugWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <malloc.h>

namespace {

PlatformServices services()
{
    PlatformServices s;
    s.showMessage = [](const QString&) {};
    s.serialPortNames = [] { return QStringList(); };
    s.nowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    s.sdrDxDestination = [] { return QHostAddress(QHostAddress::LocalHost); };
    return s;
}

// An Icom exchange as the window shows it: the request in red, the reply in blue.
const QString request = QStringLiteral("FE FE 04 E0 03 FD ");
const QString reply = QStringLiteral("FE FE E0 04 03 00 50 10 07 00 FD ");

void BM_AddColorText(benchmark::State& state)
{
    App app(services());
    app.redColor = QColor(0xFF, 0, 0);
    app.blueColor = QColor(0, 0, 0xFF);
    app._SerialDebugWindowItem_Action();
    SerialDebugWindow* window = app.openSerialDebugWindow();
    const QTextDocument* document = window->TextArea1()->document();
    int n = 0;
    while (document->characterCount() < state.range(0)) {
        window->AddColorText(app.redColor, request);
        window->AddColorText(app.blueColor, reply);
        window->flush();
        if (++n % 1000 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    // An exchange per pass of the event loop, the slowest traffic to show: every pair is
    // appended to the text area on its own.
    for (auto _ : state) {
        window->AddColorText(app.redColor, request);
        window->AddColorText(app.blueColor, reply);
        window->flush();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    window->close();
}
BENCHMARK(BM_AddColorText)
    ->Arg(0)
    ->Arg(SerialDebugWindow::maximumTextLength / 2)
    // Just under the cap: from here on every 128 KiB of traffic trims the text.
    ->Arg(SerialDebugWindow::maximumTextLength - 64)
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);

// Generic traffic, a line per pass of the event loop, with the text at its line cap: every
// line appended makes the oldest go (the cut spread over the appends).
void BM_AddLineAtTheLineCap(benchmark::State& state)
{
    App app(services());
    app._SerialDebugWindowItem_Action();
    SerialDebugWindow* window = app.openSerialDebugWindow();
    const QString line = QStringLiteral("FA00009650000;");
    // One line more than the cap: the first cut has been made.
    for (int n = 1; n <= SerialDebugWindow::maximumLineCount + 1; ++n) {
        window->AddText(line);
        if (n % 100 == 0) {
            window->flush();
            QApplication::processEvents();
        }
    }
    window->flush();
    QApplication::processEvents();
    for (auto _ : state) {
        window->AddText(line);
        window->flush();
    }
    state.SetItemsProcessed(state.iterations());
    window->close();
}
BENCHMARK(BM_AddLineAtTheLineCap)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// Runs the event loop until a zero-timer posted now fires, and once more, so that what the
// first pass posted (the repaint) is handled too: the window is answering again.
void waitForAnswer()
{
    for (int pass = 0; pass < 2; ++pass) {
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        while (!fired)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Forgets the peak of the resident memory so far, so that the next peak is this run's own.
bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// A Generic radio floods the line with line ends, the window open. The serial link hands the
// window what it read in each pass of the event loop; the argument is the size of a read: the
// whole burst of a million line ends in one read, or reads of 10,000 bytes (what a 100 ms pass
// reads at 100 kB/s). The time is the longest wait, from a read handed over (the last one ends
// the burst) until the event loop has gone round twice (waitForAnswer); the figure peak_KiB is
// the most resident memory the burst added to the open window, its text laid out. The second
// argument is 1 for a burst of a million characters without a line end among them.
void BM_LineEndBurst(benchmark::State& state)
{
    constexpr qsizetype burst = 1000 * 1000;
    const qsizetype readSize = state.range(0);
    const QChar filler = state.range(1) == 1 ? u'x' : u'\n';
    long peakKiB = 0;
    for (auto _ : state) {
        App app(services());
        app.blueColor = QColor(0, 0, 0xFF);
        app._SerialDebugWindowItem_Action();
        SerialDebugWindow* window = app.openSerialDebugWindow();
        QElapsedTimer exposing;
        exposing.start();
        while (!window->windowHandle()->isExposed() && exposing.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        waitForAnswer();

        const QString read(readSize, filler);
        // What earlier runs freed goes back to the system, so that the burst's own allocations
        // show in the resident memory.
        malloc_trim(0);
        const long before = StartupProbe::processStatusKiB("VmRSS");
        const bool peakReset = resetPeakMemory();
        qint64 longestNs = 0;
        for (qsizetype sent = 0; sent < burst; sent += readSize) {
            QElapsedTimer timer;
            timer.start();
            app.SerialDebugStringColor(app.blueColor, read.left(burst - sent));
            waitForAnswer();
            longestNs = std::max(longestNs, timer.nsecsElapsed());
        }
        state.SetIterationTime(double(longestNs) / 1e9);

        // The text area lays out a long text a part at a time from the event loop: the memory
        // figure is taken once it has had the time to finish.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const long peak = StartupProbe::processStatusKiB(peakReset ? "VmHWM" : "VmRSS");
        peakKiB = std::max(peakKiB, peak - before);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["peak_KiB"] = double(peakKiB);
}
BENCHMARK(BM_LineEndBurst)
    ->Args({1000 * 1000, 0})
    ->Args({10 * 1000, 0})
    ->Args({1000 * 1000, 1})
    ->Args({10 * 1000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

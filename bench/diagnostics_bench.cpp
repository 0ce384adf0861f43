// What one append to the serial debug window costs with the text empty, half full and at its cap:
// the cost must not grow with the text (the trimming at the cap is included, spread over appends).
#include "app/App.h"
#include "bench/QtBenchmarkMain.h"
#include "diagnostics/SerialDebugWindow.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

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
        if (++n % 1000 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    for (auto _ : state) {
        window->AddColorText(app.redColor, request);
        window->AddColorText(app.blueColor, reply);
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

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

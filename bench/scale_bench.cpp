// Five seasons' size (FiveSeasons.h): reading it, and every interaction of the main window on it:
// filling and sorting the list, each rebuild and search, following a radio and the minute refresh.
// Goal: each interaction under 16 ms (one frame), reading under 100 ms.
#include "BenchServices.h"
#include "SeasonTables.h"
#include "app/App.h"
#include "bench/QtBenchmarkMain.h"
#include "mainwindow/EIBIWIndow.h"
#include "schedule/ScheduleParser.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QByteArray& fiveSeasons()
{
    // Built on the first call and kept for the process, so later calls, timed or not, reuse the
    // same bytes.
    static const QByteArray bytes = fiveSeasonsOfA26();
    return bytes;
}

void BM_ScaleLoad(benchmark::State& state)
{
    // Holds the count from the last pass, which is reported as the entries counter once the loop
    // ends.
    int entries = 0;
    for (auto _ : state) {
        const ScheduleTable table = ScheduleParser::parseScheduleBytes(fiveSeasons());
        entries = table.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_ScaleLoad)->Unit(benchmark::kMillisecond);

void BM_ScaleListFill(benchmark::State& state)
{
    // The model is given the table's address, so the table must outlive the model and the view.
    const ScheduleTable& table = fiveSeasonsTable();
    ScheduleListModel model(&table);
    // The view and model are set up once outside the loop, so only building the rows, handing them
    // over and scrolling to the top are timed.
    ScheduleListView view;
    view.setModel(&model);
    view.resize(760, 277);
    for (auto _ : state) {
        QList<ScheduleListModel::Row> rows;
        rows.reserve(table.size());
        for (int i = 0; i < table.size(); ++i)
            rows.append({i, (i & 7) == 0});
        // The list is moved in, not copied, and is rebuilt at the top of each pass.
        model.setRows(std::move(rows));
        view.setTopRow(0);
    }
}
BENCHMARK(BM_ScaleListFill)->Unit(benchmark::kMillisecond);

// column is the model's sort column; the captures below sort by 1 and by 4.
void BM_ScaleSort(benchmark::State& state, int column)
{
    const ScheduleTable& table = fiveSeasonsTable();
    ScheduleListModel model(&table);
    QList<ScheduleListModel::Row> rows;
    for (int i = 0; i < table.size(); ++i)
        rows.append({i, false});
    model.setRows(rows);
    // The order flips each pass, so every sort reverses the rows the last one left rather than
    // sorting rows already in that order.
    bool ascending = true;
    for (auto _ : state) {
        model.sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK_CAPTURE(BM_ScaleSort, Frequency, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleSort, Station, 4)->Unit(benchmark::kMillisecond);

// The application with its main window shown on the five seasons, at a clock the benchmark moves.
class ScaleWindow
{
public:
    ScaleWindow()
    {
        // The schedule file is written into the temporary folder before the App is made on that
        // folder.
        QFile out(QDir(m_dir.path()).filePath(QStringLiteral("sked.csv.txt")));
        out.open(QIODevice::WriteOnly);
        out.write(fiveSeasons());
        out.close();
        PlatformServices services = benchServices(m_dir.path(), m_now);
        // The clock reads m_now through this pointer, so advanceMinutes moves the time the App
        // sees; the App must go before this object, and the destructor resets it first.
        services.nowUtc = [this] { return m_now; };
        m_app = std::make_unique<App>(services);
        // Preferences are reset to defaults so every run starts from the same settings.
        m_app->prefs() = Preferences::defaults();
        window = m_app->mainWindow();
        window->resize(800, 430);
        window->show();
        // Lets the show and any queued events run before timing starts.
        QApplication::processEvents();
    }
    ~ScaleWindow() { m_app.reset(); }

    // Moves the shared clock on: advanceMinutes(1) from 12:00 gives 12:01.
    void advanceMinutes(int minutes) { m_now = m_now.addSecs(60 * minutes); }
    App& app() { return *m_app; }
    EIBIWIndow* window = nullptr;

private:
    QTemporaryDir m_dir;
    QDateTime m_now{QDate(2026, 4, 4), QTime(12, 0), Qt::UTC};
    std::unique_ptr<App> m_app;
};

ScaleWindow& scaleWindow()
{
    // One window, made on first use, serves every window benchmark below in turn, so state left by
    // one carries into the next; this is why most of them press Clear first.
    static ScaleWindow window;
    return window;
}

void BM_ScaleUpdate(benchmark::State& state)
{
    ScaleWindow& scale = scaleWindow();
    for (auto _ : state) {
        // Each pass presses All again, refilling the list with every entry.
        scale.window->PushButtonAll()->click();
        benchmark::DoNotOptimize(scale.window->ListCount());
    }
    state.counters["rows"] = scale.window->ListCount();
}
BENCHMARK(BM_ScaleUpdate)->Unit(benchmark::kMillisecond);

void BM_ScaleOnNow(benchmark::State& state)
{
    ScaleWindow& scale = scaleWindow();
    // Starts from a cleared list; each click below toggles On Now.
    scale.window->PushButtonClear()->click();
    for (auto _ : state) {
        scale.window->PushButtonOnNow()->click(); // down, then up the next time
        benchmark::DoNotOptimize(scale.window->ListCount());
    }
    // An odd number of passes leaves the button down, so one more click releases it for the
    // benchmarks that follow.
    if (scale.window->PushButtonOnNow()->isChecked())
        scale.window->PushButtonOnNow()->click();
}
BENCHMARK(BM_ScaleOnNow)->Unit(benchmark::kMillisecond);

void BM_ScaleCountryChosen(benchmark::State& state)
{
    ScaleWindow& scale = scaleWindow();
    scale.window->PushButtonClear()->click();
    QComboBox* country = scale.window->PopupMenuCountry();
    // findText gives -1 when China is missing, and max turns that into 1, so the two indices of
    // the toggle still differ.
    const int china = std::max(1, country->findText(QStringLiteral("China")));
    int n = 0;
    for (auto _ : state) {
        // As a choice in the pop-up: the index set, then activated.
        const int index = (n++ & 1) ? 0 : china;
        country->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted here by hand.
        country->activated(index);
        benchmark::DoNotOptimize(scale.window->ListCount());
    }
    // Cleared for the next benchmark on the shared window.
    scale.window->PushButtonClear()->click();
}
BENCHMARK(BM_ScaleCountryChosen)->Unit(benchmark::kMillisecond);

void BM_ScaleSearch(benchmark::State& state, int kind, const char* text)
{
    ScaleWindow& scale = scaleWindow();
    scale.window->PushButtonClear()->click();
    // The kind and text are set once, so only the search click is timed.
    scale.window->PopupMenuSearch()->setCurrentIndex(kind);
    scale.window->TextFieldSearch()->setText(QString::fromLatin1(text));
    for (auto _ : state) {
        scale.window->PushButtonSearch()->click();
        benchmark::DoNotOptimize(scale.window->ListCount());
    }
    state.counters["rows"] = scale.window->ListCount();
    scale.window->PushButtonClear()->click();
}
// The search kinds in the pop-up's order.
BENCHMARK_CAPTURE(BM_ScaleSearch, Station, 0, "radio")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleSearch, Freq, 1, "9650")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleSearch, Time, 2, "1200")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleSearch, Country, 3, "chn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleSearch, Target, 4, "eu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleSearch, Language, 5, "e")->Unit(benchmark::kMillisecond);

void BM_ScaleFollow(benchmark::State& state, bool scroll)
{
    ScaleWindow& scale = scaleWindow();
    scale.window->PushButtonClear()->click();
    // Chooses whether a tuned frequency scrolls the list or refills it; it is set back to true
    // after the loop.
    scale.app().prefs().prefsScrollEntriesWhenRadioTuned = scroll;
    // The two reports alternate (n & 1 gives 0, 1, 0, ...), so each one differs from the frequency
    // before it.
    const double reports[] = {9650.05, 15770.05};
    int n = 0;
    for (auto _ : state) {
        scale.window->NewFreqFromSdr(reports[n++ & 1]);
        benchmark::DoNotOptimize(scale.window->ListCount());
    }
    scale.app().prefs().prefsScrollEntriesWhenRadioTuned = true;
    scale.window->PushButtonClear()->click();
}
BENCHMARK_CAPTURE(BM_ScaleFollow, Scroll, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleFollow, Refill, false)->Unit(benchmark::kMillisecond);

void BM_ScaleMinuteRefresh(benchmark::State& state, bool onNow)
{
    ScaleWindow& scale = scaleWindow();
    scale.window->PushButtonClear()->click();
    // With onNow the On Now button is pressed once before timing, so the refresh works on that
    // filtered list.
    if (onNow)
        scale.window->PushButtonOnNow()->click();
    for (auto _ : state) {
        // The clock moves a minute before each Timer1_Action, so every call sees a new minute.
        scale.advanceMinutes(1);
        scale.window->Timer1_Action();
        benchmark::DoNotOptimize(scale.window->ListCount());
    }
    scale.window->PushButtonClear()->click();
}
BENCHMARK_CAPTURE(BM_ScaleMinuteRefresh, OnNow, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScaleMinuteRefresh, All, false)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN();

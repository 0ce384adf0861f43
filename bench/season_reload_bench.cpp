// A downloaded season listed at once: from the saved file to the list refilled, with the window
// shown and a country chosen, on a season of about 1 MB (A26 twice, 18,719 broadcasts).
// Goal: the reload (reading, parsing, refilling the list) under 15 ms on the event thread.
#include "BenchServices.h"
#include "QtBenchmarkMain.h"
#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "schedule/ScheduleParser.h"
#include "update/SavedSchedule.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray megabyteSeason()
{
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    file.open(QIODevice::ReadOnly);
    const QByteArray season = file.readAll();
    return season + season.mid(season.indexOf('\n') + 1);
}

// The application with its main window shown on the saved 1 MB season.
class Listed
{
public:
    Listed() : season(megabyteSeason())
    {
        SavedSchedule::saveAsReceived(m_dir.path(), season);
        m_app = std::make_unique<App>(
            benchServices(m_dir.path(), QDateTime(QDate(2026, 4, 4), QTime(12, 0), Qt::UTC)));
        m_app->prefs() = Preferences::defaults();
        window = m_app->mainWindow();
        window->resize(800, 430);
        window->show();
        const int row = int(window->filters().countryCode.indexOf(QStringLiteral("CHN"))) + 1;
        window->PopupMenuCountry()->setCurrentIndex(row);
        window->PopupMenuCountry_Change();
        QApplication::processEvents();
    }
    ~Listed() { m_app.reset(); }

    QString folder() const { return m_dir.path(); }
    const QByteArray season;
    EIBIWIndow* window = nullptr;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<App> m_app;
};

void BM_SeasonReload(benchmark::State& state)
{
    Listed listed;
    for (auto _ : state) {
        listed.window->reloadSchedule();
        QApplication::processEvents();
    }
    state.counters["broadcasts"] = double(listed.window->schedule().size());
    state.counters["rows"] = double(listed.window->ListCount());
}
BENCHMARK(BM_SeasonReload)->Unit(benchmark::kMillisecond);

void BM_SeasonSaveAndReload(benchmark::State& state)
{
    Listed listed;
    for (auto _ : state) {
        SavedSchedule::saveAsReceived(listed.folder(), listed.season);
        listed.window->reloadSchedule();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SeasonSaveAndReload)->Unit(benchmark::kMillisecond);

// The parsing alone, for comparison.
void BM_SeasonParseOnly(benchmark::State& state)
{
    const QByteArray season = megabyteSeason();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScheduleParser::parseScheduleBytes(season));
}
BENCHMARK(BM_SeasonParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

// Reading the A26 season (9,360 broadcasts): decode + split + parse against a bare baseline that
// splits the same bytes into lines and fields and nothing more; filling the list; sorting it by
// frequency.
#include "bench/QtBenchmarkMain.h"
#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"
#include "schedule/TimeWindow.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QApplication>
#include <QFile>

namespace {

const QByteArray& seasonBytes()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    return bytes;
}

void BM_SplitLinesAndFieldsBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        const QString text = QString::fromLatin1(seasonBytes());
        QList<QStringList> lines;
        for (const QString& line : text.split(u'\n'))
            lines.append(line.split(u';'));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_SplitLinesAndFieldsBaseline)->Unit(benchmark::kMillisecond);

void BM_ReadDecodeParse(benchmark::State& state)
{
    for (auto _ : state) {
        ScheduleTable table = ScheduleParser::parseScheduleBytes(seasonBytes());
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadDecodeParse)->Unit(benchmark::kMillisecond);

void BM_ListFill(benchmark::State& state)
{
    const ScheduleTable table = ScheduleParser::parseScheduleBytes(seasonBytes());
    ScheduleListModel model(&table);
    ScheduleListView view;
    view.setModel(&model);
    view.resize(760, 277);
    for (auto _ : state) {
        QList<ScheduleListModel::Row> rows;
        rows.reserve(table.size());
        for (int i = 0; i < table.size(); ++i)
            rows.append({i, TimeWindow::TimeIsBetweenTwoTimes(1200, table.startTimeArray[i],
                                                              table.endTimeArray[i])});
        model.setRows(std::move(rows));
        view.setTopRow(0);
    }
}
BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond);

void BM_SortByFrequency(benchmark::State& state)
{
    const ScheduleTable table = ScheduleParser::parseScheduleBytes(seasonBytes());
    ScheduleListModel model(&table);
    QList<ScheduleListModel::Row> rows;
    for (int i = 0; i < table.size(); ++i)
        rows.append({i, false});
    model.setRows(rows);
    bool ascending = true;
    for (auto _ : state) {
        model.sort(1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByFrequency)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

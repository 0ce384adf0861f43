// Reading the A26 season (9,360 broadcasts): decode + split + parse against a bare baseline that
// splits the same bytes into lines and fields and nothing more; a 50 MB schedule with each kind of
// line end; filling the list; sorting it by frequency.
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
    // Read once on the first call; later calls and every benchmark reuse the same bytes.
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
        // Latin-1 decoding and two splits, on line feeds and on semicolons, with no parsing: the
        // floor the real reader is measured against.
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

// The season's broadcasts repeated to about 50 MB, every line ending in lineEnd.
QByteArray largeSchedule(const QByteArray& lineEnd)
{
    const QList<QByteArray> lines = seasonBytes().split('\n');
    // The header is kept once, trimmed; only the broadcast lines are repeated.
    const QByteArray header = lines.first().trimmed();
    QByteArray body;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // trimmed strips any carriage return left by the '\n' split, so lineEnd is each line's
        // only ending; blank lines, such as the one after the final line feed, are dropped.
        const QByteArray line = lines[i].trimmed();
        if (!line.isEmpty())
            body += line + lineEnd;
    }
    // Whole copies of body are appended until the size reaches 50,000,000 bytes, so it can
    // overshoot by less than one body, which reserve allows for; with a 500,000-byte body, 100
    // copies follow the header.
    constexpr qsizetype target = 50 * 1000 * 1000;
    QByteArray bytes = header + lineEnd;
    bytes.reserve(target + body.size());
    while (bytes.size() < target)
        bytes += body;
    return bytes;
}

void BM_ParseLarge(benchmark::State& state, const char* lineEnd)
{
    // Built once before timing, so only parsing is measured.
    const QByteArray bytes = largeSchedule(QByteArray(lineEnd));
    for (auto _ : state) {
        ScheduleTable table = ScheduleParser::parseScheduleBytes(bytes);
        benchmark::DoNotOptimize(table);
    }
    // Reports throughput as iterations times the schedule's size of about 50 MB.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK_CAPTURE(BM_ParseLarge, CRLF, "\r\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseLarge, LF, "\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseLarge, CR, "\r")->Unit(benchmark::kMillisecond);

void BM_ListFill(benchmark::State& state)
{
    // Declared before the model, so the table outlives the model that holds its address.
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
    // The order flips each pass, so every sort has rows to reverse.
    bool ascending = true;
    for (auto _ : state) {
        model.sort(1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByFrequency)->Unit(benchmark::kMillisecond);

} // namespace

ORBELLE_QT_BENCHMARK_MAIN()

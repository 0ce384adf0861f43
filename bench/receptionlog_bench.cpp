// The reception log at 100,000 entries, a lifetime of listening: the window's table opened (the
// query run and the first screenful read), sorted, searched; an entry added; the start (the
// heard-before index loaded); and exports of the whole log as CSV and ADIF.
#include "receptionlog/ReceptionLog.h"
#include "receptionlog/ReceptionLogCsv.h"
#include "receptionlog/ReceptionLogModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The number of rows each model benchmark reads through data(), as a first view of the table
// would.
constexpr int entryCount = 100'000;
constexpr int screenful = 40;

// Passed to ReceptionLog as a function, so every log in this program sees the same fixed time.
QDateTime moment()
{
    return QDateTime(QDate(2026, 12, 13), QTime(17, 0), Qt::UTC);
}

// A log of entryCount entries over 2,000 stations and ten years, made once for the program.
const QString& logFolder()
{
    // The static QTemporaryDir lives until the program exits, and with it the generated log; it is
    // removed automatically then.
    static QTemporaryDir dir;
    // The lambda runs once. It generates the entries, writes them as CSV, and imports that file
    // into a log in the folder.
    static const bool made = [] {
        QRandomGenerator random(25);
        static const char* const languages[] = {"E", "F", "S", "A", "R", "German", "CA", "P"};
        static const char* const words[] = {"clear", "fading", "QRM",  "radio", "music",
                                            "news",  "weak",   "good", "id at", "talk"};
        LogEntries entries;
        entries.reserve(entryCount);
        const QDateTime start(QDate(2016, 1, 1), QTime(0, 0), Qt::UTC);
        for (int i = 0; i < entryCount; ++i) {
            LogEntry e;
            // Entries are 3,000 s (50 minutes) apart plus 0 to 59 minutes of jitter; 100,000 ×
            // 3,000 s is about 9.5 years from the start of 2016.
            e.utc = start.addSecs(qint64(i) * 3000 + random.bounded(60) * 60);
            // Frequencies run from 150 to 29,999 kHz, and about one entry in four gets an extra
            // 0.5 kHz.
            e.kHz = 150 + random.bounded(29850) + (random.bounded(4) == 0 ? 0.5 : 0);
            e.station = QStringLiteral("Station %1").arg(random.bounded(2000));
            e.country = QStringLiteral("C%1").arg(random.bounded(200));
            e.language = QString::fromLatin1(languages[random.bounded(8)]);
            e.target = QStringLiteral("Eu");
            e.mode = QStringLiteral("AM");
            // Each SINPO has the pattern aabba with digits from 1 to 5; for example, a = 3 and b =
            // 1 give 33113.
            const QChar a(u'1' + random.bounded(5));
            const QChar b(u'1' + random.bounded(5));
            e.sinpo = Sinpo::parse(QString(a) + a + b + b + a).value();
            e.receiver = QStringLiteral("Perseus");
            e.antenna = QStringLiteral("Loop");
            e.remarks =
                QStringLiteral("%1, %2").arg(QString::fromLatin1(words[random.bounded(10)]),
                                             QString::fromLatin1(words[random.bounded(10)]));
            entries.append(e);
        }
        // The log is filled through importCsv, and the program aborts unless all entryCount
        // entries are reported as added.
        const QString csv = dir.filePath(QStringLiteral("log.csv"));
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(ReceptionLogCsv::write(entries)) < 0)
            return false;
        file.close();
        ReceptionLog log(dir.path(), moment);
        return log.importCsv(csv).added == entryCount;
    }();
    // Aborts rather than running the benchmarks on a log of the wrong size.
    if (!made)
        std::abort();
    static const QString path = dir.path();
    return path;
}

// A single log is opened once and shared by the open, sort, search, add and export benchmarks.
ReceptionLog& theLog()
{
    static ReceptionLog log(logFolder(), moment);
    return log;
}

// Reads up to screenful rows across every column; a model with fewer rows is read only as far as
// it goes.
void readScreenful(const ReceptionLogModel& model)
{
    for (int r = 0; r < std::min(screenful, model.rowCount()); ++r)
        for (int c = 0; c < logColumnCount; ++c)
            benchmark::DoNotOptimize(model.index(r, c).data());
}

// Each iteration builds a new model, so running the query and reading the first rows are timed
// together.
void BM_ReceptionLogOpen(benchmark::State& state)
{
    ReceptionLog& log = theLog();
    for (auto _ : state) {
        ReceptionLogModel model(log);
        readScreenful(model);
    }
    state.counters["entries"] = log.count();
}
BENCHMARK(BM_ReceptionLogOpen)->Unit(benchmark::kMillisecond);

void BM_ReceptionLogSort(benchmark::State& state, LogColumn sortColumn)
{
    ReceptionLogModel model(theLog());
    const int column = int(sortColumn);
    // The sort order flips on every iteration, so no sort is asked to produce the order the
    // previous sort just made.
    bool up = true;
    for (auto _ : state) {
        model.sort(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
        readScreenful(model);
        up = !up;
    }
}
BENCHMARK_CAPTURE(BM_ReceptionLogSort, Station, LogColumn::Station)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceptionLogSort, kHz, LogColumn::KHz)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceptionLogSort, Remarks, LogColumn::Remarks)->Unit(benchmark::kMillisecond);

// The search alternates between two strings, so each setSearch call is a change; found holds the
// row count after the last search.
void search(benchmark::State& state, const QString& a, const QString& b)
{
    ReceptionLogModel model(theLog());
    bool first = true;
    int found = 0;
    for (auto _ : state) {
        model.setSearch(first ? a : b);
        readScreenful(model);
        found = model.rowCount();
        first = !first;
    }
    state.counters["found"] = found;
}

void BM_ReceptionLogSearchStation(benchmark::State& state)
{
    search(state, QStringLiteral("station 12"), QStringLiteral("Station 12"));
}
BENCHMARK(BM_ReceptionLogSearchStation)->Unit(benchmark::kMillisecond);

void BM_ReceptionLogSearchFrequency(benchmark::State& state)
{
    search(state, QStringLiteral("5875"), QStringLiteral("5875.5"));
}
BENCHMARK(BM_ReceptionLogSearchFrequency)->Unit(benchmark::kMillisecond);

void BM_ReceptionLogSearchRemarks(benchmark::State& state)
{
    search(state, QStringLiteral("id at"), QStringLiteral("ID AT"));
}
BENCHMARK(BM_ReceptionLogSearchRemarks)->Unit(benchmark::kMillisecond);

void BM_ReceptionLogAdd(benchmark::State& state)
{
    ReceptionLog& log = theLog();
    LogEntry e;
    e.utc = moment();
    e.kHz = 5875;
    e.station = QStringLiteral("BBC");
    e.sinpo = Sinpo::parse(QStringLiteral("44333")).value();
    e.remarks = QStringLiteral("a new one");
    QList<qint64> added;
    for (auto _ : state) {
        // An add that returns no id is not recorded. Collecting the ids happens while timing is
        // paused.
        const auto id = log.add(e);
        benchmark::DoNotOptimize(id);
        state.PauseTiming();
        if (id)
            added << *id;
        state.ResumeTiming();
    }
    // The added ids are passed to remove and then purge after the loop, outside the timing.
    log.remove(added);
    log.purge(added);
}
BENCHMARK(BM_ReceptionLogAdd)->Unit(benchmark::kMillisecond);

// Each iteration opens a fresh ReceptionLog on the same folder, so loading the heard-before index
// is timed every time.
void BM_ReceptionLogStartup(benchmark::State& state)
{
    const QString folder = logFolder();
    for (auto _ : state) {
        ReceptionLog log(folder, moment);
        benchmark::DoNotOptimize(log.heard().size());
    }
}
BENCHMARK(BM_ReceptionLogStartup)->Unit(benchmark::kMillisecond);

void BM_ReceptionLogExport(benchmark::State& state, bool adif)
{
    ReceptionLog& log = theLog();
    QTemporaryDir dir;
    // Every iteration overwrites the same file; any non-empty error string skips the benchmark
    // with that message.
    const QString path = dir.filePath(adif ? QStringLiteral("log.adi") : QStringLiteral("log.csv"));
    for (auto _ : state) {
        const QString error = adif ? log.exportAdif(path) : log.exportCsv(path);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    // The MB counter is the size of the last export, in units of 10^6 bytes.
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}
BENCHMARK_CAPTURE(BM_ReceptionLogExport, CSV, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceptionLogExport, ADIF, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A QCoreApplication is enough here because no widget is created, unlike the programs that use
    // ORBELLE_QT_BENCHMARK_MAIN.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

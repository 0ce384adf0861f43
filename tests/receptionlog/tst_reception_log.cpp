/*
 * Exercises ReceptionLog, the store of reception entries kept in a UserDatabase file inside a
 * folder. Alongside it are ReceptionLogModel for display and editing, the heard index, and CSV and
 * ADIF import and export. Each test starts in a fresh QTemporaryDir and passes the fixed clock
 * now, so creation stamps are predictable. Reopening a log on the same folder shows what
 * persisted. The last tests damage or downgrade the database file and expect the log either to
 * turn itself off without touching the file or to migrate it.
 */
#include "receptionlog/ReceptionLog.h"
#include "receptionlog/ReceptionLogCsv.h"
#include "receptionlog/ReceptionLogModel.h"
#include "tests/support/FileBytes.h"
#include "userdata/UserDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Passed to ReceptionLog as its clock, so each "created" stamp equals this fixed instant.
QDateTime now()
{
    return QDateTime(QDate(2026, 12, 13), QTime(17, 0), Qt::UTC);
}

// Builds an entry on the given day of one fixed month at 18:05 UTC, with language "E"; callers
// pass only SINPO text that parses, since value() is read unchecked.
LogEntry entry(int day, double kHz, const QString& station, const QString& sinpo = {},
               const QString& remarks = {})
{
    LogEntry e;
    e.utc = QDateTime(QDate(2026, 11, day), QTime(18, 5), Qt::UTC);
    e.kHz = kHz;
    e.station = station;
    e.sinpo = Sinpo::parse(sinpo).value();
    e.remarks = remarks;
    e.language = "E";
    return e;
}

// Reads one column's shown text for every row, in model order, so tests can compare filtering and
// sorting as a list.
QStringList column(const ReceptionLogModel& model, LogColumn c)
{
    QStringList list;
    for (int r = 0; r < model.rowCount(); ++r)
        list << model.index(r, int(c)).data().toString();
    return list;
}

} // namespace

class TestReceptionLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addAndReadBack()
    {
        // The inner scope closes the first log, so reading the entry back from a second log proves
        // it was stored.
        QTemporaryDir dir;
        qint64 id = 0;
        {
            ReceptionLog log(dir.path(), now);
            QVERIFY2(log.isAvailable(), qPrintable(log.unavailableNote()));
            // The station is given with spaces around it and is expected to come back trimmed.
            LogEntry e = entry(2, 7245.5, "  Rádio Clube Português ", "4---3", "fado");
            e.receiver = "Perseus";
            e.antenna = "Loop";
            const auto added = log.add(e);
            QVERIFY(added);
            id = *added;
            // An entry with zero kHz or a blank station is refused, and the count of 1 after
            // reopening shows neither was stored.
            QVERIFY(!log.add(entry(2, 0, "No frequency")));
            QVERIFY(!log.add(entry(2, 5875, " ")));
        }
        ReceptionLog log(dir.path(), now);
        QCOMPARE(log.count(), 1);
        const auto e = log.entry(id);
        QVERIFY(e);
        QCOMPARE(e->station, QStringLiteral("Rádio Clube Português"));
        QCOMPARE(e->kHz, 7245.5);
        QCOMPARE(e->sinpo.text(), QStringLiteral("4---3"));
        // "created" comes from the injected clock, not from the entry's reception time.
        QCOMPARE(e->created, now());
        QCOMPARE(log.lastEntry()->receiver, QStringLiteral("Perseus"));
        // The heard index is looked up with the station in lower case and still finds the entry.
        QCOMPARE(log.heard().summaryText("rádio clube português"),
                 QStringLiteral("Heard once, last 2026-11-02 SINPO 4---3"));
    }

    void sharesAnOpenDatabase()
    {
        QTemporaryDir dir;
        // Both logs are built on the one UserDatabase that is already open, and the second sees
        // what the first added.
        UserDatabase db(dir.path());
        {
            ReceptionLog log(db, now);
            QVERIFY(log.add(entry(1, 5875, "BBC")));
        }
        ReceptionLog again(db, now);
        QCOMPARE(again.count(), 1);
        QVERIFY(again.heard().wasHeard("BBC"));
    }

    void softDeleteRestoreAndPurge()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        // Two entries for the same station on days 1 and 3; the summary counts 2 and reports day
        // 3, the latest, with its SINPO.
        const qint64 a = *log.add(entry(1, 5875, "BBC", "44333"));
        const qint64 b = *log.add(entry(3, 6195, "BBC", "33333"));
        QVERIFY(log.add(entry(2, 9410, "RRI")));
        QCOMPARE(log.heard().summaryText("BBC"),
                 QStringLiteral("Heard 2 times, last 2026-11-03 SINPO 33333"));
        QSignalSpy removed(&log, &ReceptionLog::entriesRemoved);
        // remove hides the entry and emits entriesRemoved once. The summary falls back to the
        // day-1 entry, and restore brings the day-3 entry back.
        QVERIFY(log.remove({b}));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(log.count(), 2);
        QVERIFY(!log.entry(b));
        QCOMPARE(log.heard().summaryText("BBC"),
                 QStringLiteral("Heard once, last 2026-11-01 SINPO 44333"));
        QVERIFY(log.restore({b}));
        QCOMPARE(log.count(), 3);
        QCOMPARE(log.heard().summaryText("BBC"),
                 QStringLiteral("Heard 2 times, last 2026-11-03 SINPO 33333"));
        QVERIFY(log.remove({a, b}));
        QVERIFY(!log.heard().wasHeard("BBC"));
        // Purging a makes it unrecoverable, while b, only removed, can still be restored.
        QVERIFY(log.purge({a}));
        QVERIFY(!log.restore({a})); // gone for good
        QVERIFY(log.restore({b}));
        QCOMPARE(log.count(), 2);
    }

    void deletedEntriesAreGoneAfterAReopen()
    {
        QTemporaryDir dir;
        qint64 id = 0;
        {
            ReceptionLog log(dir.path(), now);
            id = *log.add(entry(1, 5875, "BBC"));
            // The entry is removed but not purged before the log closes; after reopening, restore
            // fails, so removed entries do not outlive the session.
            QVERIFY(log.remove({id}));
        }
        ReceptionLog log(dir.path(), now);
        QVERIFY(!log.restore({id}));
        QCOMPARE(log.count(), 0);
    }

    void editOneField_data()
    {
        // Each row writes one column's text through the model. ok says whether the edit is
        // accepted, and shown is the text expected afterwards, which for a refused edit is the
        // untouched original: day 1 18:05, 5875 kHz, no SINPO, the station as added.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("time") << int(LogColumn::Utc) << "2026-11-04 07:30" << true
                              << "2026-11-04 07:30";
        QTest::newRow("time, bad") << int(LogColumn::Utc) << "4 Nov" << false << "2026-11-01 18:05";
        QTest::newRow("kHz") << int(LogColumn::KHz) << "5875.25" << true << "5875.25";
        QTest::newRow("kHz, bad") << int(LogColumn::KHz) << "five" << false << "5875";
        QTest::newRow("SINPO") << int(LogColumn::Sinpo) << "35353" << true << "35353";
        QTest::newRow("SINPO, bad") << int(LogColumn::Sinpo) << "3535" << false << "";
        QTest::newRow("station, empty") << int(LogColumn::Station) << " " << false << "BBC";
        // Remarks are trimmed, but commas, semicolons and quotes are kept.
        QTest::newRow("remarks") << int(LogColumn::Remarks) << " a, b; \"c\" " << true
                                 << "a, b; \"c\"";
    }
    void editOneField()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        const qint64 id = *log.add(entry(1, 5875, "BBC"));
        ReceptionLogModel model(log);
        // An accepted edit emits dataChanged exactly once, and a refused one emits nothing.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(model.setData(model.index(0, column), text), ok);
        QCOMPARE(changed.size(), ok ? 1 : 0);
        QCOMPARE(model.index(0, column).data().toString(), shown);
        // Reading the entry back from the log shows the edit reached the store and not only the
        // model.
        QCOMPARE(log.entry(id)->text(LogColumn(column)), shown);
    }

    void modelSearchesAndSorts_data()
    {
        // The five entries are set up so each search kind finds something: station text without
        // regard to case, whole kHz, exact kHz, language and remarks.
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("stations");
        QTest::newRow("all, newest first") << "" << int(LogColumn::Utc) << int(Qt::DescendingOrder)
                                           << QStringList{"voa", "RRI", "Ö1", "BBC", "bbc"};
        QTest::newRow("station, case aside")
            << "bbc" << int(LogColumn::Utc) << int(Qt::AscendingOrder) << QStringList{"bbc", "BBC"};
        // A whole-number search also matches 5875.5, while "5875.5" below matches only that exact
        // frequency.
        QTest::newRow("whole kHz") << "5875" << int(LogColumn::Utc) << int(Qt::AscendingOrder)
                                   << QStringList{"bbc", "RRI"};
        QTest::newRow("exact kHz")
            << "5875.5" << int(LogColumn::Utc) << int(Qt::AscendingOrder) << QStringList{"RRI"};
        QTest::newRow("language") << "German" << int(LogColumn::Utc) << int(Qt::AscendingOrder)
                                  << QStringList{"Ö1"};
        // The "%" in the search is taken literally and matches only the remark that holds "100%".
        QTest::newRow("remarks, with %")
            << "100%" << int(LogColumn::Utc) << int(Qt::AscendingOrder) << QStringList{"voa"};
        QTest::newRow("by kHz") << "" << int(LogColumn::KHz) << int(Qt::AscendingOrder)
                                << QStringList{"bbc", "RRI", "Ö1", "BBC", "voa"};
        // The two same-named stations keep their given relative order, which flips in the
        // descending row, and "Ö1" sorts after the plain ASCII names.
        QTest::newRow("by station") << "" << int(LogColumn::Station) << int(Qt::AscendingOrder)
                                    << QStringList{"bbc", "BBC", "RRI", "voa", "Ö1"};
        QTest::newRow("by station, down")
            << "" << int(LogColumn::Station) << int(Qt::DescendingOrder)
            << QStringList{"Ö1", "voa", "RRI", "BBC", "bbc"};
        QTest::newRow("nothing") << "zzz" << int(LogColumn::Utc) << int(Qt::AscendingOrder)
                                 << QStringList{};
    }
    void modelSearchesAndSorts()
    {
        QFETCH(QString, search);
        QFETCH(int, sortColumn);
        QFETCH(int, order);
        QFETCH(QStringList, stations);
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        log.add(entry(1, 5875, "bbc"));
        log.add(entry(3, 6195, "BBC"));
        LogEntry o1 = entry(4, 6155, "Ö1");
        o1.language = "German";
        log.add(o1);
        log.add(entry(5, 5875.5, "RRI"));
        log.add(entry(6, 9999, "voa", "", "100% clear"));
        ReceptionLogModel model(log);
        // The sort is set before the search, so setting a search must keep the chosen order.
        model.sort(sortColumn, Qt::SortOrder(order));
        model.setSearch(search);
        QCOMPARE(column(model, LogColumn::Station), stations);
    }

    void modelFollowsDeletesAndAdds()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        QList<qint64> ids;
        for (int day = 1; day <= 5; ++day)
            ids << *log.add(entry(day, 5000 + day, QStringLiteral("S%1").arg(day)));
        ReceptionLogModel model(log);
        // Without a sort call, the model lists the newest reception first.
        QCOMPARE(column(model, LogColumn::Station), (QStringList{"S5", "S4", "S3", "S2", "S1"}));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // The ids are given out of order, but S2, S3 and S4 sit next to each other on screen, so a
        // single rowsRemoved covers them.
        QVERIFY(log.remove({ids[3], ids[1], ids[2]}));
        QCOMPARE(removed.size(), 1); // one run of rows
        QCOMPARE(column(model, LogColumn::Station), (QStringList{"S5", "S1"}));
        QVERIFY(log.restore({ids[3], ids[1], ids[2]}));
        QCOMPARE(model.rowCount(), 5);
        // The day-6 entry is newest, so it appears in row 0 without the model being rebuilt.
        log.add(entry(6, 7000, "S6"));
        QCOMPARE(model.index(0, int(LogColumn::Station)).data().toString(), QStringLiteral("S6"));
    }

    void manyEntriesArePaged()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        // Three full pages plus 7 rows leaves a partial last page.
        const int n = ReceptionLogModel::pageSize * 3 + 7;
        for (int i = 0; i < n; ++i) {
            LogEntry e = entry(1, 5000 + i, QStringLiteral("S%1").arg(i));
            QVERIFY(log.add(e));
        }
        ReceptionLogModel model(log);
        model.sort(int(LogColumn::KHz), Qt::AscendingOrder);
        QCOMPARE(model.rowCount(), n);
        // The rows are read out of order (last, first, the first row of page two, the middle) so
        // pages are fetched nonsequentially; sorted by kHz, row r shows 5000 + r.
        for (int r : {n - 1, 0, ReceptionLogModel::pageSize, n / 2})
            QCOMPARE(model.index(r, int(LogColumn::KHz)).data().toString(),
                     QString::number(5000 + r));
    }

    void exportThenImportRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("log.csv");
        // The entries hold accented names, quotes, commas, semicolons, a newline and a frequency
        // to 1 Hz, all of which CSV must escape and restore.
        LogEntries tricky = {
            entry(1, 5875, "Rádio Clube Português", "44333", "say \"olá\", then; fade"),
            entry(2, 7245.5, "Deutschlandfunk Köln", "", "a,b;c"),
            entry(3, 6155.125, "R. Exterior de España", "4---3", "two\nlines"),
        };
        tricky[0].receiver = "Perseus";
        tricky[1].site = "Aholming";
        {
            ReceptionLog log(dir.filePath("a"), now);
            for (const LogEntry& e : tricky)
                QVERIFY(log.add(e));
            // exportCsv returns an empty string on success and error text otherwise.
            QCOMPARE(log.exportCsv(file), QString());
        }
        ReceptionLog other(dir.filePath("b"), now);
        // This entry matches the second tricky entry except for letter case and the missing site,
        // and the import is expected to count it as a duplicate.
        other.add(entry(2, 7245.5, "deutschlandfunk köln")); // the same reception, case aside
        const auto result = other.importCsv(file);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.added, 2);
        QCOMPARE(result.duplicates, 1);
        QCOMPARE(result.message, QStringLiteral("2 entries added, 1 duplicate left out."));
        LogEntries back;
        // An empty search sorted by time gives every entry; back[1] is the entry added first here,
        // which lacks the site, so only the other two are compared.
        other.forEach({{}, LogColumn::Utc, Qt::AscendingOrder},
                      [&](const LogEntry& e) { back << e; });
        QCOMPARE(back.size(), 3);
        QVERIFY(back.at(0).sameFields(tricky.at(0)));
        QVERIFY(back.at(2).sameFields(tricky.at(2)));
        // Again: everything is a duplicate now.
        const auto again = other.importCsv(file);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.duplicates, 3);
    }

    void exportOfTheShownEntries()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        log.add(entry(1, 5875, "BBC"));
        log.add(entry(2, 9410, "RRI"));
        const QString file = dir.filePath("rri.adi");
        // The search "RRI" limits the ADIF export to the entries shown, so exactly one record is
        // written.
        QCOMPARE(log.exportAdif(file, {"RRI", LogColumn::Utc, Qt::AscendingOrder}), QString());
        const QByteArray bytes = bytesOf(file);
        QCOMPARE(bytes.count("<EOR>"), 1);
        // The tag gives the data length 3, and a space follows the data.
        QVERIFY(bytes.contains("<CALL:3>RRI "));
    }

    void malformedImportChangesNothing()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        log.add(entry(1, 5875, "BBC"));
        const QString file = dir.filePath("bad.csv");
        QVERIFY(writeBytes(file, ReceptionLogCsv::header() +
                                     "2026-11-02,18:05,6195,BBC,,,,,,,,,\r\n"
                                     "2026-11-02,18:05,6195,BBC,,,,,,9,,,\r\n"));
        QSignalSpy added(&log, &ReceptionLog::entriesAdded);
        const auto result = log.importCsv(file);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains("line 3"), qPrintable(result.message));
        QCOMPARE(log.count(), 1);
        QCOMPARE(added.size(), 0);
        // A folder given as the import path fails as well.
        QVERIFY(!log.importCsv(dir.path()).ok); // a folder
    }

    void exportToAPathThatIsNotAFileFails()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        log.add(entry(1, 5875, "BBC"));
        // A directory named like the target file makes both exports report an error, and the
        // directory is left as it was.
        QVERIFY(QDir(dir.path()).mkdir("folder.csv"));
        const QString csv = log.exportCsv(dir.filePath("folder.csv"));
        QVERIFY2(csv.startsWith("Could not write"), qPrintable(csv));
        QVERIFY(!log.exportAdif(dir.filePath("folder.csv")).isEmpty());
        QVERIFY(QFileInfo(dir.filePath("folder.csv")).isDir());
    }

    void damagedDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::newRow("cut to half") << "half"
                                     << "cut short";
        QTest::newRow("not SQLite") << "text"
                                    << "not an SQLite database";
        QTest::newRow("read-only") << "readonly"
                                   << "read-only";
        QTest::newRow("newer version") << "newer"
                                       << "newer version";
    }
    void damagedDatabaseIsLeftAlone()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(UserDatabase::fileName);
        {
            ReceptionLog log(dir.path(), now);
            // 200 entries give the database file real content to cut in half.
            for (int i = 0; i < 200; ++i)
                log.add(entry(1 + i % 28, 5000 + i, QStringLiteral("Station %1").arg(i)));
        }
        QByteArray bytes = bytesOf(path);
        if (damage == "half")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "text")
            bytes = "Date(UTC),Time(UTC),kHz\n";
        QVERIFY(writeBytes(path, bytes));
        if (damage == "readonly")
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        if (damage == "newer") {
            // A raw connection under its own name sets user_version one above what UserDatabase
            // knows.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery(db).exec(
                QStringLiteral("PRAGMA user_version=%1").arg(UserDatabase::latestVersion() + 1));
            db.close();
            // The handle is dropped before removeDatabase, as Qt requires to release the
            // connection without a warning.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("raw");
        }
        // This snapshot, taken after the damage, is compared at the end to show the log wrote
        // nothing to the file.
        bytes = bytesOf(path);
        {
            ReceptionLog log(dir.path(), now);
            QVERIFY(!log.isAvailable());
            QVERIFY2(log.unavailableNote().startsWith("The reception log is off: "),
                     qPrintable(log.unavailableNote()));
            QVERIFY2(log.unavailableNote().contains(said), qPrintable(log.unavailableNote()));
            // While unavailable, the log refuses adds, reports nothing heard, fails import and
            // export, and its model is empty.
            QVERIFY(!log.add(entry(1, 5875, "BBC")));
            QCOMPARE(log.count(), 0);
            QVERIFY(!log.heard().wasHeard("Station 1"));
            QVERIFY(!log.importCsv(dir.filePath("none.csv")).ok);
            QVERIFY(!log.exportCsv(dir.filePath("out.csv")).isEmpty());
            ReceptionLogModel model(log);
            QCOMPARE(model.rowCount(), 0);
        }
        QCOMPARE(bytesOf(path), bytes);
        // Write permission is given back so QTemporaryDir can delete the file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void migratesAFavouritesOnlyDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(UserDatabase::fileName);
        {
            // A version 1 file, as the favourites' Orbelle left it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "v1");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Only the favourite table exists, at version 1; opening the log must upgrade the file
            // to the latest schema and then accept adds.
            QVERIFY(q.exec("CREATE TABLE favourite (id INTEGER PRIMARY KEY AUTOINCREMENT, kind"
                           " INTEGER NOT NULL, station TEXT NOT NULL, khz REAL NOT NULL DEFAULT"
                           " 0, start_time INTEGER NOT NULL DEFAULT 0, end_time INTEGER NOT"
                           " NULL DEFAULT 0, days TEXT NOT NULL DEFAULT '', language TEXT NOT"
                           " NULL DEFAULT '', target TEXT NOT NULL DEFAULT '', created INTEGER"
                           " NOT NULL)"));
            QVERIFY(q.exec("PRAGMA user_version=1"));
            // The query is finished and the handle dropped before removeDatabase, so the raw
            // connection is released before ReceptionLog opens the file.
            q.finish();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("v1");
        }
        ReceptionLog log(dir.path(), now);
        QVERIFY2(log.isAvailable(), qPrintable(log.unavailableNote()));
        QVERIFY(log.add(entry(1, 5875, "BBC")));
        // A separate UserDatabase opened afterwards reads the version the log's migration stored.
        UserDatabase db(dir.path());
        QCOMPARE(db.schemaVersion(), UserDatabase::latestVersion());
    }
};

QTEST_GUILESS_MAIN(TestReceptionLog)
#include "tst_reception_log.moc"

/*
 * Tests UserDatabase against real SQLite files in temporary folders. It covers creation and
 * migration to the latest schema, refusal of damaged or foreign files without touching their
 * bytes, and whether favourites, reminders and fired starts survive reopening. Helpers build a
 * populated database through UserDatabase itself and alter files through a separate raw QSQLITE
 * connection. That connection is closed and removed before UserDatabase opens the file again.
 */
#include "tests/support/FileBytes.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserDatabaseMigrations.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a broadcast favourite with days fixed to Sa; two calls with the same station, kHz and
// times count as one favourite for addFavourite, as the duplicate checks below show.
Favourite broadcast(const QString& station, double kHz, int start, int end)
{
    Favourite f;
    f.station = station;
    f.kHz = kHz;
    f.startTime = start;
    f.endTime = end;
    f.days = QStringLiteral("Sa");
    return f;
}

// A database of this version with a few favourites, closed (so the WAL is in the main file).
void makeGoodDatabase(const QString& folder)
{
    UserDatabase db(folder);
    QVERIFY(db.isAvailable());
    // Forty rows give a file that the damaged-page case asserts is at least three 4096-byte blocks
    // long.
    for (int i = 0; i < 40; ++i)
        QVERIFY(
            db.addFavourite(broadcast(QStringLiteral("Station %1").arg(i), 5000 + i, 1800, 1900)));
}

// Runs SQL on the file through a connection of the test's own.
void runSql(const QString& path, const QStringList& statements)
{
    {
        // The fixed connection name is reused on every call; the inner scope ends db and query
        // before removeDatabase, since Qt warns when a connection is removed while still
        // referenced.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "test-raw");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& s : statements)
            QVERIFY2(query.exec(s), qPrintable(s));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("test-raw");
}

} // namespace

class TestUserDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The folder is three levels that do not exist yet, so the constructor must create them;
    // journal_mode and user_version are read straight from SQLite rather than through
    // UserDatabase's accessors.
    void newDatabaseIsMigratedAndInWalMode()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("not/yet/there"));
        UserDatabase db(folder);
        QVERIFY2(db.isAvailable(), qPrintable(db.unavailableNote()));
        QCOMPARE(db.schemaVersion(), UserDatabase::latestVersion());
        QSqlQuery query(db.database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        QCOMPARE(query.value(0).toInt(), UserDatabase::latestVersion());
    }

    void migrationsAreNumberedOneByOne()
    {
        // Versions must run 1, 2, 3 and so on in list order, with no gaps or repeats.
        const auto& migrations = userDatabaseMigrations();
        for (int i = 0; i < migrations.size(); ++i)
            QCOMPARE(migrations.at(i).version, i + 1);
    }

    void migratesAnExistingVersionZeroFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(UserDatabase::fileName);
        // A file with a table but with user_version left at SQLite's default of 0 must be migrated
        // in place and accept writes afterwards.
        runSql(path, {QStringLiteral("CREATE TABLE unrelated (x)")});
        UserDatabase db(dir.path());
        QVERIFY2(db.isAvailable(), qPrintable(db.unavailableNote()));
        QCOMPARE(db.schemaVersion(), UserDatabase::latestVersion());
        QVERIFY(db.addFavourite(broadcast("BBC", 5875, 1800, 1900)));
    }

    void emptyFileIsANewDatabase()
    {
        QTemporaryDir dir;
        // A zero-byte file, unlike a file cut short, counts as a new database.
        QVERIFY(writeBytes(dir.filePath(UserDatabase::fileName), {}));
        UserDatabase db(dir.path());
        QVERIFY2(db.isAvailable(), qPrintable(db.unavailableNote()));
    }

    void unusableFileIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::newRow("cut to half") << "half"
                                     << "cut short";
        QTest::newRow("cut within the header") << "header"
                                               << "cut short";
        QTest::newRow("not SQLite") << "text"
                                    << "not an SQLite database";
        QTest::newRow("a damaged page") << "page"
                                        << "damaged";
        QTest::newRow("a folder") << "folder"
                                  << "folder";
        QTest::newRow("read-only") << "readonly"
                                   << "read-only";
        QTest::newRow("newer version") << "newer"
                                       << "newer version";
    }
    void unusableFileIsLeftAsItWas()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(UserDatabase::fileName);
        // The folder and text cases need no real database first: one puts a directory at the path,
        // the other writes text in place of the file.
        if (damage != "folder" && damage != "text")
            makeGoodDatabase(dir.path());
        QByteArray bytes = bytesOf(path);
        if (damage == "half") {
            bytes.truncate(bytes.size() / 2);
        } else if (damage == "header") {
            // 60 bytes is less than SQLite's 100-byte file header.
            bytes.truncate(60);
        } else if (damage == "text") {
            bytes = "kHz;Time(UTC);Days\n5875;1800-1900;Sa\n";
        } else if (damage == "page") {
            // Page 2 holds the favourites; a page of noise where its b-tree header was.
            QVERIFY(bytes.size() >= 3 * 4096);
            // Each byte of the second 4096-byte block is replaced by (i * 7 + 13) truncated to
            // char.
            for (int i = 4096; i < 2 * 4096; ++i)
                bytes[i] = char(i * 7 + 13);
        }
        if (damage == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(writeBytes(path, bytes));
            if (damage == "readonly")
                QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
            if (damage == "newer")
                runSql(path, {QStringLiteral("PRAGMA user_version=%1")
                                  .arg(UserDatabase::latestVersion() + 1)});
            // Read again after every change, so the later comparison includes the permission and
            // version edits and catches any later write.
            bytes = bytesOf(path);
        }

        {
            UserDatabase db(dir.path());
            // Every case must leave the database unavailable, with a note naming both the reason
            // and the file's path, and reads and writes must fail: no favourites and no added row.
            QVERIFY(!db.isAvailable());
            QVERIFY2(db.unavailableNote().contains(said), qPrintable(db.unavailableNote()));
            QVERIFY(db.unavailableNote().contains(path));
            QVERIFY(db.favourites().isEmpty());
            QVERIFY(!db.addFavourite(broadcast("BBC", 5875, 1800, 1900)));
        }
        if (damage == "folder") {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            // The file must be byte for byte as before: opening a bad file neither repairs,
            // migrates nor recreates it.
            QCOMPARE(bytesOf(path), bytes);
            // Restores the owner write permission that the readonly case took away.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    void favouritesAndRemindersAreKept()
    {
        QTemporaryDir dir;
        qint64 bbc = 0;
        {
            UserDatabase db(dir.path());
            // addFavourite returns an optional id; an equal broadcast added again gives none.
            const auto id = db.addFavourite(broadcast("BBC", 5875, 1800, 1900));
            QVERIFY(id);
            bbc = *id;
            QVERIFY(!db.addFavourite(broadcast("BBC", 5875, 1800, 1900))); // there already
            Favourite station;
            station.kind = Favourite::Kind::Station;
            station.station = "Radio Romania";
            QVERIFY(db.addFavourite(station));
            QVERIFY(db.setReminder(bbc, {true, 10, true}));
            QVERIFY(db.recordFired({{bbc, 1000, ReminderAction::Remind}}, 0));
        }
        // Reopening the same folder checks what survived the close: the list comes back in the
        // order added, and the station has default reminder settings.
        UserDatabase db(dir.path());
        const Favourites list = db.favourites();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).id, bbc);
        QCOMPARE(list.at(0).reminder, (ReminderSettings{true, 10, true}));
        QCOMPARE(list.at(0).kHz, 5875.0);
        QVERIFY(list.at(1).isStation());
        QCOMPARE(list.at(1).reminder, ReminderSettings());
        QVERIFY(db.firedStarts().contains({bbc, 1000, ReminderAction::Remind}));
        // Removing a favourite takes its reminder and fired starts along.
        QVERIFY(db.removeFavourite(bbc));
        QCOMPARE(db.favourites().size(), 1);
        QVERIFY(db.firedStarts().isEmpty());
    }

    void aFailedBatchChangesNothing()
    {
        QTemporaryDir dir;
        UserDatabase db(dir.path());
        QVERIFY(db.addFavourite(broadcast("BBC", 5875, 1800, 1900)));
        Favourite bad = broadcast("", 6000, 1800, 1900);
        // The batch mixes a duplicate, a new broadcast and one with an empty station. The empty
        // station fails the whole batch, and the count staying at 1 shows the new RRI row was not
        // kept either.
        const auto count = db.addFavourites(
            {broadcast("BBC", 5875, 1800, 1900), broadcast("RRI", 7325, 2000, 2100), bad});
        QVERIFY(!count.ok);
        QCOMPARE(db.favourites().size(), 1);
        // Without the bad entry the same batch succeeds; the duplicate counts as already present
        // rather than as a failure.
        const auto good = db.addFavourites(
            {broadcast("BBC", 5875, 1800, 1900), broadcast("RRI", 7325, 2000, 2100)});
        QVERIFY(good.ok);
        QCOMPARE(good.added, 1);
        QCOMPARE(good.alreadyPresent, 1);
    }

    void twoAtOnceInTwoFolders()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        // Two instances open at once in different folders keep their data apart.
        UserDatabase first(a.path());
        UserDatabase second(b.path());
        QVERIFY(first.addFavourite(broadcast("BBC", 5875, 1800, 1900)));
        QCOMPARE(first.favourites().size(), 1);
        QCOMPARE(second.favourites().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUserDatabase)
#include "tst_user_database.moc"

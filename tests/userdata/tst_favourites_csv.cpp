/*
 * Tests FavouritesCsv and the CSV import and export of FavouritesService. roundTrip writes
 * favourites and parses them back. malformed checks that bad bytes give an error that names the
 * fault, and that importing them leaves the stored favourites as they were. importCounts checks
 * the added, already present and unreadable counts. exportThenImportElsewhere moves favourites
 * between two service folders through one file.
 */
#include "TestSchedule.h"
#include "tests/support/FileBytes.h"
#include "userdata/FavouritesCsv.h"
#include "userdata/FavouritesService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The header row of the favourites CSV, joined to the data rows below.
const QByteArray head = "Kind,kHz,Time(UTC),Days,Station,Language,Target,Remind,Minutes before,"
                        "Tune at start\r\n";

// A fixed clock for the services, so results do not depend on the real time.
QDateTime noon()
{
    return QDateTime(QDate(2026, 6, 13), QTime(12, 0), Qt::UTC);
}

} // namespace

class TestFavouritesCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip()
    {
        // The station name holds quotes and a comma, and the last favourite has a non-ASCII letter
        // and a fractional frequency. Writing must quote and escape them so that parsing gives
        // them back.
        Favourites favs = favouritesOf({"b:BBC:5875:1800-1900:Sa", "s:Radio \"Free\", Asia",
                                        "b:R. Ö1:6155.5:2300-0100:Mo-Fr"});
        favs[0].language = "E";
        favs[0].target = "Eu";
        favs[0].reminder = {true, 10, true};
        favs[2].reminder = {false, 5, true};
        const FavouritesCsv::Parsed parsed = FavouritesCsv::parse(FavouritesCsv::write(favs));
        QVERIFY(!parsed.malformed);
        QCOMPARE(parsed.unreadable, 0);
        QCOMPARE(parsed.favourites.size(), favs.size());
        for (int i = 0; i < favs.size(); ++i) {
            QVERIFY2(parsed.favourites.at(i).sameAs(favs.at(i)), qPrintable(favs.at(i).describe()));
            QCOMPARE(parsed.favourites.at(i).reminder, favs.at(i).reminder);
            QCOMPARE(parsed.favourites.at(i).language, favs.at(i).language);
        }
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        // Rows give bytes and a word the error must contain. A schedule header fails as a header,
        // a quote left open as quoted, and a NUL byte as text.
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("no header")
            << QByteArray("broadcast,5875,1800-1900,,BBC,E,Eu,no,5,no\n") << "header";
        QTest::newRow("a schedule") << QByteArray("kHz;Time(UTC);Days;ITU;Station\n") << "header";
        QTest::newRow("not UTF-8") << head + "station,,,,Radio \xD6sterreich,,,no,5,no\r\n"
                                   << "UTF-8";
        QTest::newRow("a quote left open") << head + "station,,,,\"BBC,,,no,5,no\r\n"
                                           << "quoted";
        // The length 24 keeps the embedded NUL and the bytes after it, which a plain C string
        // literal would cut off.
        QTest::newRow("binary") << head + QByteArray("station,,,,B\0C,,,no,5,no", 24) << "text";
    }
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        const FavouritesCsv::Parsed parsed = FavouritesCsv::parse(bytes);
        QVERIFY(parsed.malformed);
        QVERIFY2(parsed.error.contains(said), qPrintable(parsed.error));
        QVERIFY(parsed.favourites.isEmpty());

        // Imported, it changes nothing.
        QTemporaryDir dir;
        const QString file = dir.filePath("favourites.csv");
        QVERIFY(writeBytes(file, bytes));
        // One favourite is stored before the import. After the failed import, both the service and
        // a fresh UserDatabase on the same folder must still hold just that one.
        FavouritesService service(dir.path(), noon);
        const ScheduleTable table = scheduleOf({"5875;1800-1900;Sa;G;BBC;E;Eu;;;;"});
        service.setSchedule(&table);
        QVERIFY(service.toggleBroadcast(0));
        const auto result = service.importCsv(file);
        QVERIFY(!result.ok);
        QVERIFY(result.message.startsWith("Nothing was imported"));
        QCOMPARE(service.favourites().size(), 1);
        QCOMPARE(UserDatabase(dir.path()).favourites().size(), 1);
    }

    void importCounts()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("favourites.csv");
        // Of the nine lines after the header, the BBC and RRI lines are added and the repeated BBC
        // line is already present. A frequency of abc, an end of 2500, a station with no name, the
        // kind radio and a three-field line make 5 unreadable. The blank last line counts as
        // nothing.
        QVERIFY(writeBytes(file, head + "broadcast,5875,1800-1900,Sa,BBC,E,Eu,yes,10,no\r\n"
                                        "station,,,,RRI,,,no,5,no\r\n"
                                        "broadcast,5875,1800-1900,Sa,BBC,E,Eu,no,5,no\r\n"
                                        "broadcast,abc,1800-1900,Sa,BBC,E,Eu,no,5,no\r\n"
                                        "broadcast,6000,1800-2500,,X,,,no,5,no\r\n"
                                        "station,,,,,,,no,5,no\r\n"
                                        "radio,,,,RRI,,,no,5,no\r\n"
                                        "broadcast,5875,1800-1900\r\n"
                                        "\r\n"));
        FavouritesService service(dir.path(), noon);
        QSignalSpy changed(&service, &FavouritesService::favouritesChanged);
        auto result = service.importCsv(file);
        QVERIFY(result.ok);
        QCOMPARE(result.added, 2);
        QCOMPARE(result.alreadyPresent, 1);
        QCOMPARE(result.unreadable, 5);
        QCOMPARE(result.message,
                 QStringLiteral("2 favourites added, 1 already present, 5 unreadable lines."));
        // One import emits favouritesChanged once, however many favourites it adds.
        QCOMPARE(changed.count(), 1);
        // The first copy wins: the duplicate line's "no" does not overwrite the first line's
        // reminder of yes, 10, no.
        QCOMPARE(service.favourites().at(0).reminder, (ReminderSettings{true, 10, false}));
        // Imported again, all three readable lines are already present.
        result = service.importCsv(file);
        QCOMPARE(result.added, 0);
        QCOMPARE(result.alreadyPresent, 3);
    }

    void exportThenImportElsewhere()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("out.csv");
        // The RRI station name holds a comma, so the export must quote it.
        const ScheduleTable table = scheduleOf(
            {"5875;1800-1900;Sa;G;BBC;E;Eu;;;;", "7325;2000-2100;;ROU;RRI, Bucharest;E;Eu;;;;"});
        {
            FavouritesService service(dir.filePath("one"), noon);
            service.setSchedule(&table);
            QVERIFY(service.toggleBroadcast(0));
            QVERIFY(service.toggleStation(1));
            QVERIFY(service.setReminder(service.favourites().at(0).id, {true, 15, true}));
            // exportCsv returns an empty string on success and an error text otherwise.
            QCOMPARE(service.exportCsv(file), QString());
            // A folder where the file should be is left alone.
            QVERIFY(QDir().mkpath(dir.filePath("folder.csv")));
            QVERIFY(!service.exportCsv(dir.filePath("folder.csv")).isEmpty());
        }
        FavouritesService other(dir.filePath("two"), noon);
        other.setSchedule(&table);
        // The second service matches the imported favourites against the same table, so both
        // entries are favourites and the reminder survives the round trip.
        QCOMPARE(other.importCsv(file).added, 2);
        QVERIFY(other.isFavourite(0));
        QVERIFY(other.isFavourite(1));
        QCOMPARE(other.favouriteOf(0)->reminder, (ReminderSettings{true, 15, true}));
    }
};

QTEST_GUILESS_MAIN(TestFavouritesCsv)
#include "tst_favourites_csv.moc"

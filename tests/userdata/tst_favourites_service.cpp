/*
 * Tests FavouritesService with a clock the test sets. It covers toggling stars, reminders that
 * fire once even across a restart on the same folder, the tune-at-start rule when two favourites
 * start in the same minute, and a database path taken by a folder. Each test gives the service a
 * temporary folder and the clock, then calls setSchedule. Reminders are driven by setting the
 * clock and calling check, and QSignalSpy records remind, tuneRequested and the change signals.
 */
#include "TestSchedule.h"
#include "userdata/FavouritesService.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A clock the test moves; 2026-06-13 is a Saturday.
struct TestClock {
    QDateTime now = QDateTime(QDate(2026, 6, 13), QTime(17, 40), Qt::UTC);
    // The service reads the time through this lambda, so set() changes what it sees next; the
    // lambda keeps a pointer to the clock, which must outlive the service.
    FavouritesService::Clock seam()
    {
        return [this] { return now; };
    }
    // dayOffset 1 moves to the next day at the given time.
    void set(int hour, int minute, int dayOffset = 0)
    {
        now = QDateTime(QDate(2026, 6, 13).addDays(dayOffset), QTime(hour, minute), Qt::UTC);
    }
};

// Entries 0 and 1 both run daily at 1800-1900, BBC 5875 and RRI 7325; entry 2 is BBC 9410 on
// Saturday only.
const QStringList lines = {"5875;1800-1900;;G;BBC;E;Eu;;;;", "7325;1800-1900;;ROU;RRI;E;Eu;;;;",
                           "9410;2000-2100;Sa;G;BBC;F;Af;;;;"};

// Joins each remind signal's notice as "title | body" for a compact comparison.
QStringList titles(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& call : spy) {
        const auto notice = call.at(0).value<ReminderNotice>();
        list.append(notice.title + " | " + notice.body);
    }
    return list;
}

} // namespace

class TestFavouritesService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void starToggles()
    {
        QTemporaryDir dir;
        TestClock clock;
        const ScheduleTable table = scheduleOf(lines);
        FavouritesService service(dir.path(), clock.seam());
        service.setSchedule(&table);
        QSignalSpy changed(&service, &FavouritesService::favouritesChanged);
        // A broadcast star on entry 0, then a star for the whole station. Removing the broadcast
        // star leaves entry 0 a favourite through the station, and removing the station clears
        // both. Four toggles give four change signals.
        QVERIFY(service.toggleBroadcast(0));
        QVERIFY(service.isFavourite(0));
        QVERIFY(!service.isFavourite(2));
        QVERIFY(service.toggleStation(2)); // the whole of BBC
        QVERIFY(service.isFavourite(2));
        // While both apply, entry 0 reports its broadcast favourite.
        QCOMPARE(service.favouriteOf(0)->kind, Favourite::Kind::Broadcast);
        QVERIFY(!service.toggleBroadcast(0)); // off again; still a BBC entry
        QCOMPARE(service.favouriteOf(0)->kind, Favourite::Kind::Station);
        QVERIFY(!service.toggleStation(0));
        QVERIFY(!service.isFavourite(0) && !service.isFavourite(2));
        QCOMPARE(changed.count(), 4);
        QVERIFY(service.favourites().isEmpty());
    }

    void remindsOnceAcrossARestart()
    {
        QTemporaryDir dir;
        TestClock clock;
        const ScheduleTable table = scheduleOf(lines);
        {
            FavouritesService service(dir.path(), clock.seam());
            service.setSchedule(&table);
            QSignalSpy next(&service, &FavouritesService::nextReminderChanged);
            QVERIFY(service.toggleBroadcast(0));
            // A reminder 5 minutes before; at 17:40 the next reminder names the 1800 broadcast, 20
            // minutes away.
            QVERIFY(service.setReminder(service.favourites().at(0).id, {true, 5, false}));
            QCOMPARE(next.last().at(0).toString(),
                     QStringLiteral("Next: BBC 5875 kHz at 1800, in 20 min"));
            QSignalSpy remind(&service, &FavouritesService::remind);
            // At 17:55 the 5-minute reminder fires, with the language code E since no names are
            // set; the next is then a day away, as the entry runs daily.
            clock.set(17, 55);
            service.check();
            QCOMPARE(titles(remind), QStringList{"BBC 5875 kHz at 1800 | E, starts in 5 min"});
            QCOMPARE(service.nextReminderText(),
                     QStringLiteral("Next: BBC 5875 kHz at 1800, in 1 day"));
        }
        // Started again at 17:57: nothing fires twice.
        clock.set(17, 57);
        // The second service opens the same folder, so the fired reminder must be remembered
        // there; at 17:57 it must not fire again.
        FavouritesService again(dir.path(), clock.seam());
        QSignalSpy remind(&again, &FavouritesService::remind);
        again.setSchedule(&table);
        QCOMPARE(remind.count(), 0);
        // The next day it reminds again, naming the language as given.
        again.setLanguageNames([](const QString& code) {
            return code == "E" ? QStringLiteral("English") : QString();
        });
        // 17:56 on the next day is 4 minutes before the start, inside the 5 minutes, so the
        // reminder fires again.
        clock.set(17, 56, 1);
        again.check();
        QCOMPARE(titles(remind), QStringList{"BBC 5875 kHz at 1800 | English, starts in 4 min"});
    }

    // Both broadcasts start at 1800 with tune at start. Only the first marked is tuned, and only
    // while the radio link works. Each row lists the kHz expected to be tuned and the two reminder
    // bodies.
    void tuneAtStart_data()
    {
        QTest::addColumn<bool>("radioWorking");
        QTest::addColumn<QStringList>("tuned");
        QTest::addColumn<QStringList>("bodies");
        QTest::newRow("a radio") << true << QStringList{"5875"}
                                 << QStringList{"E, on the air since 1800. Tuned to 5875 kHz.",
                                                "E, on the air since 1800. Not tuned: a favourite "
                                                "marked earlier starts at the same minute."};
        QTest::newRow("no radio") << false << QStringList{}
                                  << QStringList{"E, on the air since 1800. Not tuned: no radio "
                                                 "link is working.",
                                                 "E, on the air since 1800. Not tuned: a favourite "
                                                 "marked earlier starts at the same minute."};
    }
    void tuneAtStart()
    {
        QFETCH(bool, radioWorking);
        QFETCH(QStringList, tuned);
        QFETCH(QStringList, bodies);
        QTemporaryDir dir;
        TestClock clock;
        const ScheduleTable table = scheduleOf(lines);
        FavouritesService service(dir.path(), clock.seam());
        service.setSchedule(&table);
        service.setRadioLinkWorking(radioWorking);
        QVERIFY(service.toggleBroadcast(0)); // marked first
        QVERIFY(service.toggleBroadcast(1));
        for (const Favourite& f : service.favourites())
            QVERIFY(service.setReminder(f.id, {false, 5, true}));
        QSignalSpy remind(&service, &FavouritesService::remind);
        QSignalSpy tune(&service, &FavouritesService::tuneRequested);
        // At 18:00 both broadcasts start, so both reminders fire and at most one tune is
        // requested.
        clock.set(18, 0);
        service.check();
        QStringList tunedKHz;
        for (const QList<QVariant>& call : tune)
            tunedKHz.append(kHzText(call.at(0).toDouble()));
        QCOMPARE(tunedKHz, tuned);
        QStringList got;
        for (const QList<QVariant>& call : remind)
            got.append(call.at(0).value<ReminderNotice>().body);
        QCOMPARE(got, bodies);
        // A second check in the same minute must fire nothing new.
        service.check();
        QCOMPARE(remind.count(), 2);
    }

    void withoutADatabase()
    {
        QTemporaryDir dir;
        // A folder at the database's file name keeps the database from opening. The service must
        // report itself unavailable, say the path is a folder, and refuse to star.
        QVERIFY(QDir().mkpath(dir.filePath(UserDatabase::fileName)));
        TestClock clock;
        const ScheduleTable table = scheduleOf(lines);
        FavouritesService service(dir.path(), clock.seam());
        service.setSchedule(&table);
        QVERIFY(!service.isAvailable());
        QVERIFY(service.unavailableNote().contains("is a folder"));
        QVERIFY(!service.toggleBroadcast(0));
        QVERIFY(!service.isFavourite(0));
        QCOMPARE(service.notInSeasonText(), QString());
    }
};

QTEST_GUILESS_MAIN(TestFavouritesService)
#include "tst_favourites_service.moc"

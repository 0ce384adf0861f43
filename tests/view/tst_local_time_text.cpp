/*
 * Checks the text LocalTimeText gives for UTC moments in a named zone. The clock line adds local
 * time after the UTC reading unless the zone is UTC, and a broadcast window is converted to local
 * start and end times. Each row names its zone, so results do not depend on the computer running
 * the test.
 */
#include "view/LocalTimeText.h"

#include <QtTest>

namespace {

QDateTime utc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

} // namespace

// UTC times in the computer's time zone: the clock and the Time cells' tooltips.
class LocalTimeTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clock_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::newRow("Berlin, winter")
            << utc(2026, 1, 15, 9, 29) << QByteArray("Europe/Berlin") << "0929 UTC · 10:29 CET";
        QTest::newRow("Berlin, summer")
            << utc(2026, 7, 15, 9, 29) << QByteArray("Europe/Berlin") << "0929 UTC · 11:29 CEST";
        // Only the local time is shown, not the date, even when the local day has moved on.
        QTest::newRow("local date is tomorrow")
            << utc(2026, 1, 15, 23, 45) << QByteArray("Europe/Berlin") << "2345 UTC · 00:45 CET";
        QTest::newRow("behind UTC")
            << utc(2026, 1, 15, 3, 30) << QByteArray("America/New_York") << "0330 UTC · 22:30 EST";
        // In the UTC zone the local part is left off.
        QTest::newRow("UTC itself") << utc(2026, 1, 15, 9, 5) << QByteArray("UTC") << "0905 UTC";
        // A reading given with an offset is still shown in UTC.
        QTest::newRow("reading with an offset")
            << QDateTime(QDate(2026, 1, 15), QTime(15, 0), QTimeZone(19800))
            << QByteArray("Europe/Berlin") << "0930 UTC · 10:30 CET";
    }
    void clock()
    {
        QFETCH(QDateTime, now);
        QFETCH(QByteArray, zone);
        QTEST(LocalTimeText::clock(now, QTimeZone(zone)), "text");
    }

    void broadcast_data()
    {
        // start and end are HHMM on the given date. 2300 to 100 ends the next day, and 0 to 2400
        // reads "all day". A minute part above 59 (975) or an end past 2400 gives empty text.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QDate winter(2026, 1, 15), summer(2026, 7, 15);
        QTest::newRow("winter") << 900 << 1100 << winter << "10:00–12:00 CET";
        QTest::newRow("summer") << 900 << 1100 << summer << "11:00–13:00 CEST";
        QTest::newRow("across midnight") << 2300 << 100 << winter << "00:00–02:00 CET";
        QTest::newRow("to 2400") << 2200 << 2400 << summer << "00:00–02:00 CEST";
        QTest::newRow("all day") << 0 << 2400 << winter << "all day";
        // The clocks go forward at 01:00 UTC on 29 March 2026.
        QTest::newRow("clocks change") << 30 << 230 << QDate(2026, 3, 29) << "01:30 CET–04:30 CEST";
        QTest::newRow("not a time") << 975 << 1100 << winter << "";
        QTest::newRow("after 2400") << 900 << 2430 << winter << "";
    }
    void broadcast()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QDate, date);
        // Every row uses Berlin, so winter rows read one hour ahead of UTC and summer rows two.
        QTEST(LocalTimeText::broadcast(start, end, date, QTimeZone("Europe/Berlin")), "text");
    }
};

QTEST_APPLESS_MAIN(LocalTimeTextTest)
#include "tst_local_time_text.moc"

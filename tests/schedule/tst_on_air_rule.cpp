#include "schedule/OnAirRule.h"
#include "schedule/ScheduleParser.h"

#include <QtTest>

namespace {

// Lines of the A26 season, and a few made on their pattern where the season has no example.
const QString wtwwSaturday = "5085;0300-0330;Sa;USA;WTWW Lebanon, TN;E;NAm;L;2;;[1225]";
const QString chuToJune = "3330;0000-2400;;CAN;CHU Ottawa;-TS;NAm;o;6;2903;2106[0626]";
const QString chuMidJune = "3330;0000-1410;22Jun;CAN;CHU Ottawa;-TS;NAm;o;6;1306;2206";
const QString inactive = "3325;1000-1100;;INS;Voice of Indonesia;E;INS;p;8;;[0925]";
const QString saturdayNight = "9275;2300-0100;Sa;USA;WMLK Bethel, PA;E;NAm;bt;1;;";
const QString wmlkSundayToFriday = "9275;2300-0400;Su-Fr;USA;WMLK Bethel, PA;E;NAm;bt;1;;[0726]";
const QString voaWeekdays = "12130;2030-0130;Mo-Fr;USA;Voice of America;K;FE;/PHL-t;6;2506;1007";
const QString bbcWeekdays = "639;1400-1430;Mo-Fr;G;BBC;A;ME;/CYP;1;;";
const QString bbcWeekend = "639;1400-1430;SaSu;G;BBC;E;ME;/CYP;1;;";
const QString cnrWednesdayToMonday = "1134;0600-0850;We-Mo;CHN;China National Radio 1;M;CHN;q;1;;";
const QString numbered = "5920;1600-1630;1245;J;Shiokaze;J;KRE;y;1;;";
const QString irregular = "873;2000-2200;irr;HNG;Nemzetisegi Radio;D;HNG;p;2;;";
const QString daily = "17;0000-2400;;IND;VTX2 Indian Navy;;SAs;v;1;;";
const QString winterOnly = "3243;1400-0530;;RUS;Goose Channel Marker;;EEu;sk;1;0111;2802[0124]";
const QString fromJuly = "1386;1830-2130;;USA;Radio Liberty;R;EEu;/LTU-v;1;0107;";

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

class OnAirRuleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onAir_data();
    void onAir();
    void withoutDaysAndDatesOnlyTheTimeCounts();
    void invalidMomentIsMidnightOfNoKnownDay();
    void parsedFields();
};

void OnAirRuleTest::onAir_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("onAir");

    // 4 April 2026 is a Saturday.
    QTest::newRow("WTWW on a Saturday") << wtwwSaturday << utc(2026, 4, 4, 3, 15) << true;
    QTest::newRow("WTWW on a Sunday") << wtwwSaturday << utc(2026, 4, 5, 3, 15) << false;
    QTest::newRow("WTWW on a Saturday, outside its time")
        << wtwwSaturday << utc(2026, 4, 4, 4, 0) << false;

    QTest::newRow("dates to 21 June, in June") << chuToJune << utc(2026, 6, 10, 12, 0) << true;
    QTest::newRow("dates to 21 June, the day after")
        << chuToJune << utc(2026, 6, 22, 12, 0) << false;
    QTest::newRow("dates to 21 June, in December")
        << chuToJune << utc(2026, 12, 10, 12, 0) << false;
    QTest::newRow("13 to 22 June, in June") << chuMidJune << utc(2026, 6, 15, 12, 0) << true;
    QTest::newRow("13 to 22 June, in December") << chuMidJune << utc(2026, 12, 15, 12, 0) << false;

    QTest::newRow("persistence 8") << inactive << utc(2026, 4, 4, 10, 30) << false;

    QTest::newRow("Saturday 2300-0100, Saturday 23:30")
        << saturdayNight << utc(2026, 4, 4, 23, 30) << true;
    QTest::newRow("Saturday 2300-0100, Sunday 00:30")
        << saturdayNight << utc(2026, 4, 5, 0, 30) << true;
    QTest::newRow("Saturday 2300-0100, Sunday 23:30")
        << saturdayNight << utc(2026, 4, 5, 23, 30) << false;
    QTest::newRow("Saturday 2300-0100, Saturday 00:30")
        << saturdayNight << utc(2026, 4, 4, 0, 30) << false;
    QTest::newRow("Sunday to Friday 2300-0400, Saturday 00:30 (began Friday)")
        << wmlkSundayToFriday << utc(2026, 4, 4, 0, 30) << true;
    QTest::newRow("Sunday to Friday 2300-0400, Saturday 23:30")
        << wmlkSundayToFriday << utc(2026, 4, 4, 23, 30) << false;
    QTest::newRow("Sunday to Friday 2300-0400, Sunday 03:00 (began Saturday)")
        << wmlkSundayToFriday << utc(2026, 4, 5, 3, 0) << false;

    // 10 July 2026, the last day of its dates, is a Friday.
    QTest::newRow("weekdays across midnight, Friday evening")
        << voaWeekdays << utc(2026, 7, 10, 21, 0) << true;
    QTest::newRow("weekdays across midnight, Saturday 01:00, began on its last date")
        << voaWeekdays << utc(2026, 7, 11, 1, 0) << true;
    QTest::newRow("weekdays across midnight, Saturday evening")
        << voaWeekdays << utc(2026, 7, 11, 21, 0) << false;
    QTest::newRow("weekdays across midnight, Monday 01:00 (began Sunday)")
        << voaWeekdays << utc(2026, 7, 6, 1, 0) << false;
    QTest::newRow("weekdays across midnight, Tuesday 01:00")
        << voaWeekdays << utc(2026, 7, 7, 1, 0) << true;
    QTest::newRow("weekdays across midnight, after its dates")
        << voaWeekdays << utc(2026, 7, 13, 21, 0) << false;

    QTest::newRow("Mo-Fr on a Friday") << bbcWeekdays << utc(2026, 4, 3, 14, 0) << true;
    QTest::newRow("Mo-Fr on a Saturday") << bbcWeekdays << utc(2026, 4, 4, 14, 0) << false;
    QTest::newRow("SaSu on a Saturday") << bbcWeekend << utc(2026, 4, 4, 14, 0) << true;
    QTest::newRow("SaSu on a Sunday") << bbcWeekend << utc(2026, 4, 5, 14, 30) << true;
    QTest::newRow("SaSu on a Monday") << bbcWeekend << utc(2026, 4, 6, 14, 0) << false;
    QTest::newRow("We-Mo on a Monday") << cnrWednesdayToMonday << utc(2026, 4, 6, 7, 0) << true;
    QTest::newRow("We-Mo on a Tuesday") << cnrWednesdayToMonday << utc(2026, 4, 7, 7, 0) << false;
    QTest::newRow("We-Mo on a Wednesday") << cnrWednesdayToMonday << utc(2026, 4, 8, 7, 0) << true;
    QTest::newRow("1245 on a Thursday") << numbered << utc(2026, 4, 9, 16, 0) << true;
    QTest::newRow("1245 on a Wednesday") << numbered << utc(2026, 4, 8, 16, 0) << false;
    QTest::newRow("1245 on a Sunday") << numbered << utc(2026, 4, 5, 16, 0) << false;
    QTest::newRow("irr may be on any day") << irregular << utc(2026, 4, 7, 21, 0) << true;
    QTest::newRow("empty days: daily") << daily << utc(2026, 4, 5, 0, 0) << true;

    QTest::newRow("November to February, in January")
        << winterOnly << utc(2027, 1, 15, 15, 0) << true;
    QTest::newRow("November to February, in June")
        << winterOnly << utc(2026, 6, 15, 15, 0) << false;
    QTest::newRow("November to February, 1 November 00:30, began 31 October")
        << winterOnly << utc(2026, 11, 1, 0, 30) << false;
    QTest::newRow("November to February, 1 March 00:30, began 28 February")
        << winterOnly << utc(2027, 3, 1, 0, 30) << true;
    QTest::newRow("from 1 July, in June") << fromJuly << utc(2026, 6, 30, 19, 0) << false;
    QTest::newRow("from 1 July, in August") << fromJuly << utc(2026, 8, 3, 19, 0) << true;

    // A clock reading in another zone is judged in UTC: Saturday 00:15 at +10:00 is Friday
    // 14:15 UTC.
    QTest::newRow("zone ahead of UTC")
        << bbcWeekdays << QDateTime(QDate(2026, 4, 4), QTime(0, 15), Qt::OffsetFromUTC, 36000)
        << true;
}

void OnAirRuleTest::onAir()
{
    QFETCH(QString, line);
    QFETCH(QDateTime, moment);
    const ScheduleTable table = ScheduleParser::parseEntries({line});
    QTEST(OnAirRule(moment, true).isOnAir(table, 0), "onAir");
}

void OnAirRuleTest::withoutDaysAndDatesOnlyTheTimeCounts()
{
    const ScheduleTable table =
        ScheduleParser::parseEntries({wtwwSaturday, chuToJune, inactive, saturdayNight});
    const QDateTime sunday = utc(2026, 12, 6, 3, 15);
    const OnAirRule timeOnly(sunday, false);
    QVERIFY(timeOnly.isOnAir(table, 0));
    QVERIFY(timeOnly.isOnAir(table, 1));
    QVERIFY(!timeOnly.isOnAir(table, 2));
    QVERIFY(!timeOnly.isOnAir(table, 3));
    QVERIFY(OnAirRule(utc(2026, 12, 6, 10, 0), false).isOnAir(table, 2));
    QVERIFY(OnAirRule(utc(2026, 12, 8, 0, 30), false).isOnAir(table, 3));

    const OnAirRule full(sunday, true);
    QVERIFY(!full.isOnAir(table, 0));
    QVERIFY(!full.isOnAir(table, 1));
    QCOMPARE(full.timeOfDay(), 315);
    QVERIFY(full.usesDaysAndDates());
}

void OnAirRuleTest::invalidMomentIsMidnightOfNoKnownDay()
{
    const ScheduleTable table =
        ScheduleParser::parseEntries({"6000;0000-0100;Sa;X;S;E;Eu", "6000;0100-0200;;X;S;E;Eu"});
    const OnAirRule rule(QDateTime(), true);
    QCOMPARE(rule.timeOfDay(), 0);
    QVERIFY(rule.isOnAir(table, 0));
    QVERIFY(!rule.isOnAir(table, 1));
}

void OnAirRuleTest::parsedFields()
{
    const ScheduleTable table =
        ScheduleParser::parseEntries({voaWeekdays, inactive, "98.5;0000-2400;;X;Utility;;;;98;;",
                                      "7245.5;1200-1300;Mo;X;S;L;T"});
    QCOMPARE(table.dayMaskArray.at(0), BroadcastDays::parse(u"Mo-Fr"));
    QCOMPARE(table.datesArray.at(0), BroadcastDates(DayMonth{25, 6}, DayMonth{10, 7}));
    QCOMPARE(table.siteArray.at(0), QStringLiteral("/PHL-t"));
    QCOMPARE(table.inactiveArray, (QList<bool>{false, true, true, false}));
    QCOMPARE(table.siteArray.at(1), QStringLiteral("p"));
    QVERIFY(table.datesArray.at(1).isAlways());
    QCOMPARE(table.freqArray.at(2), 98.5);
    QCOMPARE(table.siteArray.at(3), QString());
    QVERIFY(table.datesArray.at(3).isAlways());
}

QTEST_APPLESS_MAIN(OnAirRuleTest)
#include "tst_on_air_rule.moc"

/*
 * QtTest cases check OnAirRule::isOnAir on tables that ScheduleParser::parseEntries builds from
 * semicolon-separated schedule lines. Each row parses one or more lines, builds a rule for a
 * moment with days and dates either used or ignored, and asks about one entry by index. The rows
 * cover the days field and its codes, the start and stop dates, the persistence field, broadcasts
 * that run past midnight UTC, the end minute of a time span, and moments given in another zone.
 * parsedFields checks the parsed columns directly.
 */
#include "schedule/OnAirRule.h"
#include "schedule/ScheduleParser.h"

#include <QtTest>

namespace {

// Lines of the A26 season, and a few made on their pattern where the season has no example.
const QString wtwwSaturday = "5085;0300-0330;Sa;USA;WTWW Lebanon, TN;E;NAm;L;2;;[1225]";
// As parsedFields shows, field 8 is the site, 9 the persistence, 10 the start and 11 the stop, so
// this line runs from 2903 to 2106 with a bracketed note after the stop.
const QString chuToJune = "3330;0000-2400;;CAN;CHU Ottawa;-TS;NAm;o;6;2903;2106[0626]";
// The days field 22Jun names a single date; the dates 1306 to 2206 let that day through.
const QString chuMidJune = "3330;0000-1410;22Jun;CAN;CHU Ottawa;-TS;NAm;o;6;1306;2206";
// Persistence 8 parses to ActiveSeasons Neither, so with days and dates in use the line is off air
// even inside its time.
const QString inactive = "3325;1000-1100;;INS;Voice of Indonesia;E;INS;p;8;;[0925]";
// 2300-0100 crosses midnight UTC, and the hour after midnight belongs to the day the broadcast
// began.
const QString saturdayNight = "9275;2300-0100;Sa;USA;WMLK Bethel, PA;E;NAm;bt;1;;";
const QString wmlkSundayToFriday = "9275;2300-0400;Su-Fr;USA;WMLK Bethel, PA;E;NAm;bt;1;;[0726]";
const QString voaWeekdays = "12130;2030-0130;Mo-Fr;USA;Voice of America;K;FE;/PHL-t;6;2506;1007";
const QString bbcWeekdays = "639;1400-1430;Mo-Fr;G;BBC;A;ME;/CYP;1;;";
const QString bbcWeekend = "639;1400-1430;SaSu;G;BBC;E;ME;/CYP;1;;";
const QString cnrWednesdayToMonday = "1134;0600-0850;We-Mo;CHN;China National Radio 1;M;CHN;q;1;;";
// Days given as digits: Monday, Tuesday, Thursday and Friday.
const QString numbered = "5920;1600-1630;1245;J;Shiokaze;J;KRE;y;1;;";
const QString irregular = "873;2000-2200;irr;HNG;Nemzetisegi Radio;D;HNG;p;2;;";
const QString daily = "17;0000-2400;;IND;VTX2 Indian Navy;;SAs;v;1;;";
// Dates from 1 November to 28 February cross the year end, and the time 1400-0530 also crosses
// midnight.
const QString winterOnly = "3243;1400-0530;;RUS;Goose Channel Marker;;EEu;sk;1;0111;2802[0124]";
// A start with no stop, so the line runs from 1 July to the end of the season.
const QString fromJuly = "1386;1830-2130;;USA;Radio Liberty;R;EEu;/LTU-v;1;0107;";

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    // Built in UTC, so the weekday and date the rule sees are the ones written in each row.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

class OnAirRuleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onAir_data();
    void onAir();
    void daysCode_data();
    void daysCode();
    void persistence_data();
    void persistence();
    void endOfDay_data();
    void endOfDay();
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
    // Sunday is not in the days field, and 04:00 is past the 03:30 end.
    QTest::newRow("WTWW on a Sunday") << wtwwSaturday << utc(2026, 4, 5, 3, 15) << false;
    QTest::newRow("WTWW on a Saturday, outside its time")
        << wtwwSaturday << utc(2026, 4, 4, 4, 0) << false;

    QTest::newRow("dates to 21 June, in June") << chuToJune << utc(2026, 6, 10, 12, 0) << true;
    QTest::newRow("dates to 21 June, the day after")
        << chuToJune << utc(2026, 6, 22, 12, 0) << false;
    QTest::newRow("dates to 21 June, in December")
        << chuToJune << utc(2026, 12, 10, 12, 0) << false;
    // The days field 22Jun admits only that date, so 15 June is off air even though it lies inside
    // the dates.
    QTest::newRow("13 to 22 June, days 22Jun, on 22 June")
        << chuMidJune << utc(2026, 6, 22, 12, 0) << true;
    QTest::newRow("13 to 22 June, days 22Jun, on 15 June")
        << chuMidJune << utc(2026, 6, 15, 12, 0) << false;
    QTest::newRow("13 to 22 June, in December") << chuMidJune << utc(2026, 12, 15, 12, 0) << false;

    QTest::newRow("persistence 8") << inactive << utc(2026, 4, 4, 10, 30) << false;

    QTest::newRow("Saturday 2300-0100, Saturday 23:30")
        << saturdayNight << utc(2026, 4, 4, 23, 30) << true;
    // Sunday 00:30 is still Saturday's broadcast, while Saturday 00:30 would need a Friday start,
    // which the days field leaves out.
    QTest::newRow("Saturday 2300-0100, Sunday 00:30")
        << saturdayNight << utc(2026, 4, 5, 0, 30) << true;
    QTest::newRow("Saturday 2300-0100, Sunday 23:30")
        << saturdayNight << utc(2026, 4, 5, 23, 30) << false;
    QTest::newRow("Saturday 2300-0100, Saturday 00:30")
        << saturdayNight << utc(2026, 4, 4, 0, 30) << false;
    // Judged by the day the broadcast began: Saturday 00:30 continues Friday's show and is on, but
    // Sunday 03:00 continues Saturday's, and Saturday is not in Su-Fr.
    QTest::newRow("Sunday to Friday 2300-0400, Saturday 00:30 (began Friday)")
        << wmlkSundayToFriday << utc(2026, 4, 4, 0, 30) << true;
    QTest::newRow("Sunday to Friday 2300-0400, Saturday 23:30")
        << wmlkSundayToFriday << utc(2026, 4, 4, 23, 30) << false;
    QTest::newRow("Sunday to Friday 2300-0400, Sunday 03:00 (began Saturday)")
        << wmlkSundayToFriday << utc(2026, 4, 5, 3, 0) << false;

    // 10 July 2026, the last day of its dates, is a Friday.
    QTest::newRow("weekdays across midnight, Friday evening")
        << voaWeekdays << utc(2026, 7, 10, 21, 0) << true;
    // The broadcast began on Friday 10 July, its stop date, so the hour after midnight on 11 July
    // still counts though that date is past the stop.
    QTest::newRow("weekdays across midnight, Saturday 01:00, began on its last date")
        << voaWeekdays << utc(2026, 7, 11, 1, 0) << true;
    QTest::newRow("weekdays across midnight, Saturday evening")
        << voaWeekdays << utc(2026, 7, 11, 21, 0) << false;
    // Monday 01:00 began on Sunday, not a weekday, whereas Tuesday 01:00 began on Monday and
    // counts.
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
    // We-Mo wraps through the weekend: Monday and Wednesday are in, and Tuesday alone is out.
    QTest::newRow("We-Mo on a Monday") << cnrWednesdayToMonday << utc(2026, 4, 6, 7, 0) << true;
    QTest::newRow("We-Mo on a Tuesday") << cnrWednesdayToMonday << utc(2026, 4, 7, 7, 0) << false;
    QTest::newRow("We-Mo on a Wednesday") << cnrWednesdayToMonday << utc(2026, 4, 8, 7, 0) << true;
    QTest::newRow("1245 on a Thursday") << numbered << utc(2026, 4, 9, 16, 0) << true;
    QTest::newRow("1245 on a Wednesday") << numbered << utc(2026, 4, 8, 16, 0) << false;
    QTest::newRow("1245 on a Sunday") << numbered << utc(2026, 4, 5, 16, 0) << false;
    // irr parses to the full mask, so any day passes.
    QTest::newRow("irr may be on any day") << irregular << utc(2026, 4, 7, 21, 0) << true;
    QTest::newRow("empty days: daily") << daily << utc(2026, 4, 5, 0, 0) << true;

    QTest::newRow("November to February, in January")
        << winterOnly << utc(2027, 1, 15, 15, 0) << true;
    QTest::newRow("November to February, in June")
        << winterOnly << utc(2026, 6, 15, 15, 0) << false;
    // 31 October is before the 1 November start, so the tail after midnight is off air; 1 March
    // 00:30 began on 28 February, the stop date, so it is on.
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
    // true turns on days, dates and persistence. For the zone row, 36000 seconds is +10:00, and
    // the expected result holds only once the moment is taken as Friday 14:15 UTC, inside
    // 1400-1430.
    QTEST(OnAirRule(moment, true).isOnAir(table, 0), "onAir");
}

void OnAirRuleTest::daysCode_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("onAir");

    // April 2026 begins on a Wednesday, May 2026 on a Friday.
    QTest::newRow("1.Sa, first Saturday") << "1.Sa"
                                          << "1200-1300" << utc(2026, 4, 4, 12, 0) << true;
    // April opens on Wednesday the 1st, so 4 April is the first Saturday and the 11th is the
    // second.
    QTest::newRow("1.Sa, second Saturday") << "1.Sa"
                                           << "1200-1300" << utc(2026, 4, 11, 12, 0) << false;
    // The hour after midnight belongs to the day the broadcast began: Sunday 00:30 follows the
    // first Saturday and is on, while the first Saturday's 00:30 began on Friday and is off.
    QTest::newRow("1.Sa, Sunday 00:30 after the first Saturday")
        << "1.Sa"
        << "2300-0100" << utc(2026, 4, 5, 0, 30) << true;
    QTest::newRow("1.Sa, first Saturday 00:30 (began Friday)")
        << "1.Sa"
        << "2300-0100" << utc(2026, 4, 4, 0, 30) << false;
    QTest::newRow("2.Su, second Sunday") << "2.Su"
                                         << "1200-1300" << utc(2026, 4, 12, 12, 0) << true;
    QTest::newRow("2.Su, first Sunday") << "2.Su"
                                        << "1200-1300" << utc(2026, 4, 5, 12, 0) << false;
    // The rows expect the first Wednesday and the Friday after it. In April that is Wednesday 1st
    // and Friday 3rd; in May, Friday 1st comes before Wednesday 6th and is off, while Friday 8th
    // is on.
    QTest::newRow("1WeFr, first Wednesday") << "1WeFr"
                                            << "1200-1300" << utc(2026, 4, 1, 12, 0) << true;
    QTest::newRow("1WeFr, the Friday after it") << "1WeFr"
                                                << "1200-1300" << utc(2026, 4, 3, 12, 0) << true;
    QTest::newRow("1WeFr, second Friday") << "1WeFr"
                                          << "1200-1300" << utc(2026, 4, 10, 12, 0) << false;
    QTest::newRow("1WeFr, first Friday, before the first Wednesday")
        << "1WeFr"
        << "1200-1300" << utc(2026, 5, 1, 12, 0) << false;
    QTest::newRow("1WeFr, second Friday, after the first Wednesday")
        << "1WeFr"
        << "1200-1300" << utc(2026, 5, 8, 12, 0) << true;
    // 26 April is the last Sunday of the month; 19 April is not.
    QTest::newRow("Last7, last Sunday") << "Last7"
                                        << "1200-1300" << utc(2026, 4, 26, 12, 0) << true;
    QTest::newRow("Last7, Sunday before it") << "Last7"
                                             << "1200-1300" << utc(2026, 4, 19, 12, 0) << false;
    // Monday 00:15 belongs to the 2330 start on Sunday the 26th.
    QTest::newRow("Last7, Monday 00:15 after it") << "Last7"
                                                  << "2330-0030" << utc(2026, 4, 27, 0, 15) << true;
    QTest::newRow("LastSa, last Saturday") << "LastSa"
                                           << "1200-1300" << utc(2026, 4, 25, 12, 0) << true;
    QTest::newRow("LastSa, Saturday before it") << "LastSa"
                                                << "1200-1300" << utc(2026, 4, 18, 12, 0) << false;
    // Wednesday the 15th passes; Thursday the 16th is past the day limit, and Saturday the 11th is
    // not a weekday.
    QTest::newRow("MF-15, Wednesday 15th") << "MF-15"
                                           << "1200-1300" << utc(2026, 4, 15, 12, 0) << true;
    QTest::newRow("MF-15, Thursday 16th") << "MF-15"
                                          << "1200-1300" << utc(2026, 4, 16, 12, 0) << false;
    QTest::newRow("MF-15, Saturday 11th") << "MF-15"
                                          << "1200-1300" << utc(2026, 4, 11, 12, 0) << false;
    // A day-and-month code is one date only, so the same day a month later is off.
    QTest::newRow("15Sep, on it") << "15Sep"
                                  << "1200-1300" << utc(2026, 9, 15, 12, 0) << true;
    QTest::newRow("15Sep, the day after") << "15Sep"
                                          << "1200-1300" << utc(2026, 9, 16, 12, 0) << false;
    QTest::newRow("15Sep, a month later") << "15Sep"
                                          << "1200-1300" << utc(2026, 10, 15, 12, 0) << false;
    // The date is the day the broadcast began: 5 April 00:30 began on 4 April and is off, while 6
    // April 00:30 began on 5 April and is on.
    QTest::newRow("5Apr, 00:30 the day after") << "5Apr"
                                               << "2300-0100" << utc(2026, 4, 6, 0, 30) << true;
    QTest::newRow("5Apr, 00:30 on it (began 4 April)")
        << "5Apr"
        << "2300-0100" << utc(2026, 4, 5, 0, 30) << false;
    // The Friday tested here passes and the Thursday does not.
    QTest::newRow("altFr, a Friday") << "altFr"
                                     << "1200-1300" << utc(2026, 4, 3, 12, 0) << true;
    QTest::newRow("altFr, a Thursday") << "altFr"
                                       << "1200-1300" << utc(2026, 4, 2, 12, 0) << false;
    // alt parses to an empty mask, so no moment is on air.
    QTest::newRow("alt, never") << "alt"
                                << "1200-1300" << utc(2026, 4, 3, 12, 0) << false;
    // Ram parses to the full mask, so the line stays on air on a date the schedule cannot know.
    QTest::newRow("Ram, date not known") << "Ram"
                                         << "1200-1300" << utc(2026, 7, 1, 12, 0) << true;
}

void OnAirRuleTest::daysCode()
{
    QFETCH(QString, days);
    QFETCH(QString, time);
    QFETCH(QDateTime, moment);
    // A minimal line with persistence 1 and empty start and stop, so the days code and the time
    // decide.
    const QString line = "6000;" + time + ";" + days + ";X;Station;E;Eu;k;1;;";
    QTEST(OnAirRule(moment, true).isOnAir(ScheduleParser::parseEntries({line}), 0), "onAir");
}

void OnAirRuleTest::persistence_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("onAir");

    // The summer (A) season of 2026 runs from 29 March to 24 October.
    const QString winter = "1386;1530-1600;;POL;Polskie Radio;D;EEu;/LTU-v;4;;";
    // Persistence 4 and 94 are expected on air only at the winter moment, and 5 and 95 only at the
    // summer one.
    const QString summer = "1386;1530-1600;;POL;Polskie Radio;PO;BLR;/LTU-v;5;;";
    const QString utilityWinter = "5505;1530-1600;;IRL;Shannon Volmet;E;NAO;s;94;;";
    const QString utilitySummer = "5505;1530-1600;;IRL;Shannon Volmet;E;NAO;s;95;;";
    const QDateTime inSummer = utc(2026, 6, 10, 15, 45);
    const QDateTime inWinter = utc(2026, 12, 10, 15, 45);
    QTest::newRow("4 in summer") << winter << inSummer << false;
    QTest::newRow("4 in winter") << winter << inWinter << true;
    QTest::newRow("5 in summer") << summer << inSummer << true;
    QTest::newRow("5 in winter") << summer << inWinter << false;
    QTest::newRow("94 in summer") << utilityWinter << inSummer << false;
    QTest::newRow("94 in winter") << utilityWinter << inWinter << true;
    QTest::newRow("95 in summer") << utilitySummer << inSummer << true;
    QTest::newRow("95 in winter") << utilitySummer << inWinter << false;
    // 29 March, the first day of the A season, already counts as summer at 15:45.
    QTest::newRow("5, first day of summer") << summer << utc(2026, 3, 29, 15, 45) << true;
    QTest::newRow("4, first day of summer") << winter << utc(2026, 3, 29, 15, 45) << false;
    // At 00:30 on 29 March the broadcast began on 28 March, still winter, so code 4 keeps it on
    // air.
    QTest::newRow("4, 00:30 on the first day of summer, began the day before")
        << "1386;2300-0100;;POL;Polskie Radio;D;EEu;/LTU-v;4;;" << utc(2026, 3, 29, 0, 30) << true;
}

void OnAirRuleTest::persistence()
{
    QFETCH(QString, line);
    QFETCH(QDateTime, moment);
    QTEST(OnAirRule(moment, true).isOnAir(ScheduleParser::parseEntries({line}), 0), "onAir");
}

void OnAirRuleTest::endOfDay_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("onAir");

    // 4 April 2026 is a Saturday.
    const QString endsAt0000 = "6000;2300-0000;;X;Station;E;Eu;k;1;;";
    // 2300-0000 and 2300-2400 both end at the close of the day.
    const QString endsAt2400 = "6000;2300-2400;;X;Station;E;Eu;k;1;;";
    const QString saturdayTo0000 = "6000;2300-0000;Sa;X;Station;E;Eu;k;1;;";
    // Midnight is the next day's 00:00 rather than the end minute of the span, so both are off
    // air.
    QTest::newRow("2300-0000 at 00:00") << endsAt0000 << utc(2026, 4, 5, 0, 0) << false;
    QTest::newRow("2300-2400 at 00:00") << endsAt2400 << utc(2026, 4, 5, 0, 0) << false;
    QTest::newRow("2300-0000 at 23:00") << endsAt0000 << utc(2026, 4, 4, 23, 0) << true;
    QTest::newRow("2300-0000 at 23:59") << endsAt0000 << utc(2026, 4, 4, 23, 59) << true;
    QTest::newRow("2300-0000 at 22:59") << endsAt0000 << utc(2026, 4, 4, 22, 59) << false;
    QTest::newRow("Saturday 2300-0000, Saturday 23:59")
        << saturdayTo0000 << utc(2026, 4, 4, 23, 59) << true;
    QTest::newRow("Saturday 2300-0000, Sunday 00:00")
        << saturdayTo0000 << utc(2026, 4, 5, 0, 0) << false;
    // Away from midnight the end minute counts, so 10:00 is inside 0900-1000.
    QTest::newRow("0900-1000 at 10:00, its end minute")
        << "6000;0900-1000;;X;Station;E;Eu;k;1;;" << utc(2026, 4, 4, 10, 0) << true;
}

void OnAirRuleTest::endOfDay()
{
    QFETCH(QString, line);
    QFETCH(QDateTime, moment);
    const ScheduleTable table = ScheduleParser::parseEntries({line});
    QTEST(OnAirRule(moment, true).isOnAir(table, 0), "onAir");
    // By the time of day only, the end of the day is the same.
    QTEST(OnAirRule(moment, false).isOnAir(table, 0), "onAir");
}

void OnAirRuleTest::withoutDaysAndDatesOnlyTheTimeCounts()
{
    const ScheduleTable table =
        ScheduleParser::parseEntries({wtwwSaturday, chuToJune, inactive, saturdayNight});
    const QDateTime sunday = utc(2026, 12, 6, 3, 15);
    // With only the time of day deciding, index 0 (0300-0330) and index 1 (0000-2400) are on at
    // 03:15 despite the Sunday in December, while index 2 (1000-1100) and index 3 (2300-0100) are
    // off.
    const OnAirRule timeOnly(sunday, false);
    QVERIFY(timeOnly.isOnAir(table, 0));
    QVERIFY(timeOnly.isOnAir(table, 1));
    QVERIFY(!timeOnly.isOnAir(table, 2));
    QVERIFY(!timeOnly.isOnAir(table, 3));
    // Persistence 8 no longer keeps index 2 off at 10:00, and 00:30 falls inside index 3's span
    // past midnight.
    QVERIFY(OnAirRule(utc(2026, 12, 6, 10, 0), false).isOnAir(table, 2));
    QVERIFY(OnAirRule(utc(2026, 12, 8, 0, 30), false).isOnAir(table, 3));

    // With days and dates in use, the same Sunday rules out the Saturday-only line and the line
    // whose dates end in June.
    const OnAirRule full(sunday, true);
    QVERIFY(!full.isOnAir(table, 0));
    QVERIFY(!full.isOnAir(table, 1));
    // timeOfDay reads as HHMM, so 03:15 gives 315.
    QCOMPARE(full.timeOfDay(), 315);
    QVERIFY(full.usesDaysAndDates());
}

void OnAirRuleTest::invalidMomentIsMidnightOfNoKnownDay()
{
    const ScheduleTable table =
        ScheduleParser::parseEntries({"6000;0000-0100;Sa;X;S;E;Eu", "6000;0100-0200;;X;S;E;Eu"});
    // A default QDateTime is invalid; the rule then takes time 0, so index 0 at 0000-0100 is on
    // even with days Sa, and index 1 at 0100-0200 is off.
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
    // Persistence 6 and a missing persistence field both give Both, 8 gives Neither, and 98 gives
    // Neither with its second argument true.
    QCOMPARE(table.dayMaskArray.at(0), BroadcastDays::parse(u"Mo-Fr"));
    // Start 2506 and stop 1007 become DayMonth values, day first.
    QCOMPARE(table.datesArray.at(0), BroadcastDates(DayMonth{25, 6}, DayMonth{10, 7}));
    QCOMPARE(table.siteArray.at(0), QStringLiteral("/PHL-t"));
    using Which = ActiveSeasons::Which;
    QCOMPARE(
        table.activeSeasonsArray,
        (QList<ActiveSeasons>{ActiveSeasons(Which::Both), ActiveSeasons(Which::Neither),
                              ActiveSeasons(Which::Neither, true), ActiveSeasons(Which::Both)}));
    // The site field keeps its text as written.
    QCOMPARE(table.siteArray.at(1), QStringLiteral("p"));
    QVERIFY(table.datesArray.at(1).isAlways());
    // Frequencies may have a fractional part.
    QCOMPARE(table.freqArray.at(2), 98.5);
    // The last line has seven fields, so the site is empty and the dates are always.
    QCOMPARE(table.siteArray.at(3), QString());
    QVERIFY(table.datesArray.at(3).isAlways());
}

QTEST_APPLESS_MAIN(OnAirRuleTest)
#include "tst_on_air_rule.moc"

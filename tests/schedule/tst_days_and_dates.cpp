/*
 * Table-driven QtTest cases check how a schedule line's days field and its start and stop date
 * fields are parsed. days_data pairs days-field texts with the weekday bitmask
 * BroadcastDays::parse must return, and days also checks that isEveryDay agrees with that mask;
 * includesOnlyRealDays probes the lookup side. date and date_data check BroadcastDates::parseDate
 * on single DDMM fields. dateRange and dateRange_data pair a start and a stop text with a calendar
 * date and check BroadcastDates::parse(...).includes. The daysMask helper and the Mo..Su constants
 * build the expected masks, so each row reads as a list of weekdays.
 */
#include "schedule/BroadcastDates.h"
#include "schedule/BroadcastDays.h"

#include <QtTest>

namespace {

// Monday is bit 0, Sunday bit 6.
quint8 daysMask(std::initializer_list<int> daysOfWeek)
{
    quint8 mask = 0;
    // Day d sets bit d-1, so {Sa, Su} sets bits 5 and 6, giving 0x20 | 0x40 = 96.
    for (int day : daysOfWeek)
        mask |= quint8(1u << (day - 1));
    return mask;
}

// Numbered like QDate::dayOfWeek, Monday 1 to Sunday 7, which is also how the digit form of the
// days field counts in the "numbers" rows.
constexpr int Mo = 1, Tu = 2, We = 3, Th = 4, Fr = 5, Sa = 6, Su = 7;

} // namespace

// Each *_data slot builds rows that QtTest feeds, one at a time, to the slot of the same name
// without the suffix.
class DaysAndDatesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void days_data();
    void days();
    void includesOnlyRealDays();
    void date_data();
    void date();
    void dateRange_data();
    void dateRange();
};

void DaysAndDatesTest::days_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("mask");

    // Rows whose field names no weekday, or that the parser cannot read to the end, expect this
    // full mask rather than 0; only the "alt" row expects 0.
    const int every = BroadcastDays::everyDayMask;
    QTest::newRow("empty") << "" << every;
    QTest::newRow("spaces") << "  " << every;
    QTest::newRow("one day") << "Sa" << int(daysMask({Sa}));
    QTest::newRow("joined") << "SaSu" << int(daysMask({Sa, Su}));
    QTest::newRow("comma") << "Tu,Fr" << int(daysMask({Tu, Fr}));
    QTest::newRow("range") << "Mo-Fr" << int(daysMask({Mo, Tu, We, Th, Fr}));
    // A range whose end comes before its start wraps through Sunday, so We-Mo walks We, Th, Fr,
    // Sa, Su, Mo: six days.
    QTest::newRow("range wrapping") << "We-Mo" << int(daysMask({We, Th, Fr, Sa, Su, Mo}));
    QTest::newRow("range wrapping past Friday")
        << "Sa-Th" << int(daysMask({Sa, Su, Mo, Tu, We, Th}));
    QTest::newRow("two-day wrap") << "Su-Mo" << int(daysMask({Su, Mo}));
    QTest::newRow("range and a day") << "Mo-We,Fr" << int(daysMask({Mo, Tu, We, Fr}));
    // A range that ends on its own start day is that one day, not the whole week.
    QTest::newRow("range to itself") << "Th-Th" << int(daysMask({Th}));
    QTest::newRow("whole week") << "Mo-Su" << every;
    QTest::newRow("letter case") << "mO-fR" << int(daysMask({Mo, Tu, We, Th, Fr}));
    // Each digit is a weekday number, so 1245 sets bits 0, 1, 3 and 4.
    QTest::newRow("numbers") << "1245" << int(daysMask({Mo, Tu, Th, Fr}));
    QTest::newRow("numbers, Sunday") << "157" << int(daysMask({Mo, Fr, Su}));
    QTest::newRow("all numbers") << "1234567" << every;
    // Codes no date decides: the broadcast may be on any day.
    QTest::newRow("USB") << "USB" << every;
    QTest::newRow("LSB") << "LSB" << every;
    QTest::newRow("irregular") << "irr" << every;
    QTest::newRow("Ramadan") << "Ram" << every;
    QTest::newRow("Haj") << "Haj" << every;
    QTest::newRow("tentative") << "tent" << every;
    QTest::newRow("test") << "test" << every;
    QTest::newRow("Tests") << "Tests" << every;
    QTest::newRow("spurious") << "spur" << every;
    // Codes the date of the month narrows: the weekdays they may fall on.
    QTest::newRow("alternative: never") << "alt" << 0;
    QTest::newRow("first Saturday") << "1.Sa" << int(daysMask({Sa}));
    QTest::newRow("second Sunday") << "2.Su" << int(daysMask({Su}));
    QTest::newRow("first Wednesday then Friday") << "1WeFr" << int(daysMask({We, Fr}));
    // Last followed by either a digit or a day name keeps just that weekday, so Last7 is Sunday by
    // its number.
    QTest::newRow("last Sunday") << "Last7" << int(daysMask({Su}));
    QTest::newRow("last Saturday") << "LastSa" << int(daysMask({Sa}));
    QTest::newRow("alternating Fridays") << "altFr" << int(daysMask({Fr}));
    // The mask holds only the weekdays Monday to Friday; the limit to the 15th is not part of it.
    QTest::newRow("Monday to Friday to the 15th") << "MF-15" << int(daysMask({Mo, Tu, We, Th, Fr}));
    // 0 and 8 are not weekday numbers, so the whole field falls back to every day rather than
    // keeping the valid digits 1, 2 and 4.
    QTest::newRow("number 0") << "1240" << every;
    QTest::newRow("number 8") << "18" << every;
    // A field with a part left dangling or unread, such as a trailing hyphen or comma, half a day
    // name or extra words, also falls back to every day.
    QTest::newRow("dangling range") << "Mo-" << every;
    QTest::newRow("dangling comma") << "Mo," << every;
    QTest::newRow("half a name") << "SaS" << every;
    QTest::newRow("day and other text") << "Sa only" << every;
}

void DaysAndDatesTest::days()
{
    QFETCH(QString, field);
    QFETCH(int, mask);
    const BroadcastDays days = BroadcastDays::parse(field);
    QCOMPARE(int(days.mask()), mask);
    // isEveryDay must match the mask on every row, including the code rows that reach the full
    // mask without naming any day.
    QCOMPARE(days.isEveryDay(), mask == BroadcastDays::everyDayMask);
}

void DaysAndDatesTest::includesOnlyRealDays()
{
    const BroadcastDays weekend = BroadcastDays::parse(u"SaSu");
    QVERIFY(weekend.includes(Sa) && weekend.includes(Su));
    QVERIFY(!weekend.includes(Fr) && !weekend.includes(Mo));
    // Day numbers outside 1..7 are refused even when all seven day bits are set.
    QVERIFY(!BroadcastDays::everyDay().includes(0));
    QVERIFY(!BroadcastDays::everyDay().includes(8));
    // A bit past the seven days is dropped, so 0xFF comes back as the plain every-day mask.
    QCOMPARE(BroadcastDays::fromMask(0xFF).mask(), BroadcastDays::everyDayMask);
}

void DaysAndDatesTest::date_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");

    // The first two digits are the day and the next two the month, so 2903 is 29 March.
    QTest::newRow("plain") << "2903" << true << 29 << 3;
    QTest::newRow("January") << "0401" << true << 4 << 1;
    // Only the first four characters count; a bracketed note, a letter or a fifth digit after them
    // is ignored.
    QTest::newRow("last-heard note dropped") << "2106[0626]" << true << 21 << 6;
    QTest::newRow("letter after it") << "3107f" << true << 31 << 7;
    QTest::newRow("a fifth digit") << "28021" << true << 28 << 2;
    // With no year to check against, 29 February is accepted, while 30 February and 31 April are
    // refused.
    QTest::newRow("29 February") << "2902" << true << 29 << 2;
    QTest::newRow("empty") << "" << false << 0 << 0;
    QTest::newRow("note only") << "[0626]" << false << 0 << 0;
    QTest::newRow("too short") << "012" << false << 0 << 0;
    QTest::newRow("month 13") << "0113" << false << 0 << 0;
    QTest::newRow("month 0") << "0100" << false << 0 << 0;
    QTest::newRow("day 0") << "0005" << false << 0 << 0;
    QTest::newRow("31 April") << "3104" << false << 0 << 0;
    QTest::newRow("30 February") << "3002" << false << 0 << 0;
    // The four digits must open the field: a leading space, a bracketed note on its own, or digits
    // of another script give no date.
    QTest::newRow("leading space") << " 2903" << false << 0 << 0;
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662\u0660\u0663") << false << 0
                                  << 0;
}

void DaysAndDatesTest::date()
{
    QFETCH(QString, field);
    QFETCH(bool, present);
    const std::optional<DayMonth> date = BroadcastDates::parseDate(field);
    // Rows with no date carry 0 and 0 only as placeholders; the day and month columns are read
    // only when present is true.
    QCOMPARE(date.has_value(), present);
    if (present) {
        QTEST(date->day, "day");
        QTEST(date->month, "month");
    }
}

void DaysAndDatesTest::dateRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("within");

    // With neither field set, or with only notes that give no date, every date is within.
    QTest::newRow("no dates") << ""
                              << "" << QDate(2026, 12, 25) << true;
    QTest::newRow("notes only") << ""
                                << "[0626]" << QDate(2026, 12, 25) << true;
    QTest::newRow("in a range") << "2903"
                                << "2106" << QDate(2026, 6, 10) << true;
    QTest::newRow("first day") << "2903"
                               << "2106" << QDate(2026, 3, 29) << true;
    QTest::newRow("last day") << "2903"
                              << "2106" << QDate(2026, 6, 21) << true;
    // Both ends are inclusive: 29 March and 21 June are within, and the days on either side of
    // them are not.
    QTest::newRow("day after") << "2903"
                               << "2106" << QDate(2026, 6, 22) << false;
    QTest::newRow("day before") << "2903"
                                << "2106" << QDate(2026, 3, 28) << false;
    QTest::newRow("other half of the year") << "2903"
                                            << "2106" << QDate(2026, 12, 1) << false;
    QTest::newRow("a range of one day") << "1506"
                                        << "1506" << QDate(2026, 6, 15) << true;
    QTest::newRow("a range of one day, next") << "1506"
                                              << "1506" << QDate(2026, 6, 16) << false;
    // Across the new year: walking on from the start, the date comes before the stop.
    QTest::newRow("across the new year, December") << "3010"
                                                   << "3101" << QDate(2026, 12, 5) << true;
    // A start of 30 October after a stop of 31 January wraps the range over the year end: 31
    // January 2027 is within, while 1 February and 29 October, the day before the start, are out.
    QTest::newRow("across the new year, January") << "3010"
                                                  << "3101" << QDate(2027, 1, 31) << true;
    QTest::newRow("across the new year, February") << "3010"
                                                   << "3101" << QDate(2027, 2, 1) << false;
    QTest::newRow("across the new year, October") << "3010"
                                                  << "3101" << QDate(2026, 10, 29) << false;
    QTest::newRow("November to February, summer") << "0111"
                                                  << "2802" << QDate(2026, 7, 1) << false;
    QTest::newRow("November to February, winter") << "0111"
                                                  << "2802" << QDate(2027, 1, 15) << true;
    // The stop is only a day and a month, so in 2028 the range still ends on 28 February and the
    // leap day 29 February falls outside it.
    QTest::newRow("to 28 February in a leap year") << "0111"
                                                   << "2802" << QDate(2028, 2, 29) << false;
    // Only a start: from it to the end of the season of the date.
    QTest::newRow("start only, before") << "0107"
                                        << "" << QDate(2026, 6, 30) << false;
    QTest::newRow("start only, on it") << "0107"
                                       << "" << QDate(2026, 7, 1) << true;
    QTest::newRow("start only, late in the A season") << "0107"
                                                      << "" << QDate(2026, 10, 20) << true;
    // 29 March comes before 20 October in the same A season, so that date is within.
    QTest::newRow("start only, A season start") << "2903"
                                                << "" << QDate(2026, 10, 20) << true;
    // A 15 December start lies in the season that holds 10 January 2027 and comes before it, so
    // January is within; in the season holding 10 November 2026 the start is still ahead, so
    // November is out.
    QTest::newRow("start only in December, B season, January") << "1512"
                                                               << "" << QDate(2027, 1, 10) << true;
    QTest::newRow("start only in December, B season, November")
        << "1512"
        << "" << QDate(2026, 11, 10) << false;
    QTest::newRow("start only in January, B season, November")
        << "0101"
        << "" << QDate(2026, 11, 10) << false;
    QTest::newRow("start only in January, B season, February") << "0101"
                                                               << "" << QDate(2027, 2, 10) << true;
    // Only a stop: from the start of the season of the date to the stop.
    QTest::newRow("stop only, before") << ""
                                       << "2106" << QDate(2026, 6, 1) << true;
    QTest::newRow("stop only, after") << ""
                                      << "2106" << QDate(2026, 6, 22) << false;
    // The stop of 28 February in the season that holds 1 December 2026 is 28 February 2027, still
    // ahead, so December is within; 5 March 2027 comes after it.
    QTest::newRow("stop only in February, B season, December")
        << ""
        << "2802" << QDate(2026, 12, 1) << true;
    QTest::newRow("stop only in February, B season, March") << ""
                                                            << "2802" << QDate(2027, 3, 5) << false;
    // A 30 November stop lies in the B season that holds 5 January 2027 but before that date, so
    // the date is out.
    QTest::newRow("stop only in November, B season, January")
        << ""
        << "3011" << QDate(2027, 1, 5) << false;
}

void DaysAndDatesTest::dateRange()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QDate, date);
    // The start and stop texts go in as read from the line, and includes checks one calendar date
    // with no time of day.
    QTEST(BroadcastDates::parse(start, stop).includes(date), "within");
}

QTEST_APPLESS_MAIN(DaysAndDatesTest)
#include "tst_days_and_dates.moc"

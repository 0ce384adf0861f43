/*
 * Checks the timeline's geometry without a QApplication: BarSpans turning HHMM start and end times
 * into minute spans of one day, TimelineLayout placing entries of the shared small schedule into
 * frequency lanes and rows, picking the bars of a row inside a minute range and judging their
 * states at a given time, TimeAxis holding zoom and pan inside the day, and ColourKeys giving the
 * most frequent languages colours. Each test builds its own table and layout, so no state passes
 * between them.
 */
#include "TimelineSchedule.h"
#include "timeline/BarSpans.h"
#include "timeline/ColourKeys.h"
#include "timeline/TimeAxis.h"
#include "timeline/TimelineLayout.h"

#include <QtTest>

class TimelineGeometryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spans_data();
    void spans();
    void lanesAndRows();
    void culling_data();
    void culling();
    void judging_data();
    void judging();
    void hidingNotToday();
    void axis_data();
    void axis();
    void colours();
};

using Spans = QList<MinuteSpan>;

void TimelineGeometryTest::spans_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<Spans>("spans");
    // 0600 is minute 360 and 0730 minute 450; in these rows the third field is true only on the
    // part after midnight.
    QTest::newRow("within the day") << 600 << 730 << Spans{{360, 450, false}};
    QTest::newRow("across midnight") << 2300 << 100 << Spans{{1380, 1440, false}, {0, 60, true}};
    QTest::newRow("0000-2400") << 0 << 2400 << Spans{{0, 1440, false}};
    QTest::newRow("end 0000 is midnight") << 2200 << 0 << Spans{{1320, 1440, false}};
    // An empty window still gets one minute: 1241 is minute 761, so 761 to 762.
    QTest::newRow("start equal to end") << 1241 << 1241 << Spans{{761, 762, false}};
    QTest::newRow("0000-0000") << 0 << 0 << Spans{{0, 1, false}};
    QTest::newRow("2400-0100") << 2400 << 100 << Spans{{0, 60, true}};
    // An end out of range is held to the day's last minute, 1439 to 1440.
    QTest::newRow("out of range held") << 2399 << 9999 << Spans{{1439, 1440, false}};
}

void TimelineGeometryTest::spans()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(Spans, spans);
    QCOMPARE(BarSpans::of(start, end), spans);
}

void TimelineGeometryTest::lanesAndRows()
{
    const ScheduleTable table = timelineSchedule();
    TimelineLayout layout;
    // In list order, which is not frequency order.
    layout.build(table, {6, 5, 4, 3, 2, 1, 0, 7});
    // Lanes come out in rising frequency, whatever the order of the list given to build.
    const QList<double> lanes{6000, 7245.5, 9410, 11800, 15000};
    QCOMPARE(layout.laneCount(), lanes.size());
    for (int lane = 0; lane < lanes.size(); ++lane)
        QCOMPARE(layout.laneFrequency(lane), lanes.at(lane));
    // 9410: 0600-0700, 0700-0730 and 1200-1300 share a row, 0630-0800 takes a second one.
    const int lane9410 = layout.laneOf(9410);
    QCOMPARE(layout.laneRowCount(lane9410), 2);
    // Five lanes of one row each, plus the second row of 9410, make six.
    QCOMPARE(layout.rowCount(), 6);
    const QList<int> bbc = layout.barsOf(0);
    QCOMPARE(bbc.size(), 1);
    QCOMPARE(layout.bar(bbc.first()).row, layout.laneFirstRow(lane9410));
    QCOMPARE(layout.bar(layout.barsOf(2).first()).row, layout.laneFirstRow(lane9410));
    QCOMPARE(layout.bar(layout.barsOf(1).first()).row, layout.laneFirstRow(lane9410) + 1);
    // The window across midnight: two bars in one row, evening part last.
    const QList<int> night = layout.barsOf(3);
    QCOMPARE(night.size(), 2);
    QCOMPARE(layout.bar(night.at(0)).from, 0);
    QCOMPARE(layout.bar(night.at(1)).to, 1440);
    QCOMPARE(layout.nextInRow(night.at(0)), night.at(1));
    QCOMPARE(layout.previousInRow(night.at(0)), -1);
    // The arrow keys: from 0600-0700 down to the overlapping bar of the row below.
    QCOMPARE(layout.nearestInRow(layout.bar(bbc.first()).row + 1, layout.bar(bbc.first())),
             layout.barsOf(1).first());
    // Entry 0 ends and entry 2 starts at minute 420 (07:00); the bar found there is entry 2's, so
    // a bar's end minute is not its own.
    QCOMPARE(layout.barAt(layout.bar(bbc.first()).row, 420), layout.barsOf(2).first());
    // Minute 800 (13:20) is after 1200-1300 and after every other bar of the row.
    QCOMPARE(layout.barAt(layout.bar(bbc.first()).row, 800), -1);
}

void TimelineGeometryTest::culling_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QList<int>>("entries");
    // Row 0 is the first row of the only lane, 9410; entry 1 overlaps and sits in row 1, so it is
    // never found here.
    QTest::newRow("the whole day") << 0.0 << 1440.0 << QList<int>{0, 2, 6};
    QTest::newRow("morning") << 330.0 << 450.0 << QList<int>{0, 2};
    // Entry 2 ends at 450 and entry 6 starts at 720, the range's own bounds, and neither is
    // counted.
    QTest::newRow("a bar's end is not in sight") << 450.0 << 720.0 << QList<int>{};
    QTest::newRow("a bar's start is") << 719.5 << 721.0 << QList<int>{6};
    QTest::newRow("inside one bar") << 370.0 << 380.0 << QList<int>{0};
}

void TimelineGeometryTest::culling()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QList<int>, entries);
    const ScheduleTable table = timelineSchedule();
    TimelineLayout layout;
    layout.build(table, {0, 1, 2, 6});
    // A range of bar indices, first included and last not, walked in order below.
    const auto [first, last] = layout.barsInRow(0, from, to);
    QList<int> found;
    for (int b = first; b < last; ++b)
        found.append(layout.bar(b).entry);
    QCOMPARE(found, entries);
}

void TimelineGeometryTest::judging_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("daysAndDates");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<BarState>>("states");
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 6, day), QTime(hour, minute), QTimeZone::utc());
    };
    // 2026-06-13 is a Saturday.
    using S = QList<BarState>;
    // Entry 3 is Saturday 2300-0100; its bars are the part after midnight first, then the evening
    // part.
    QTest::newRow("Saturday 23:30: the morning part began on Friday")
        << at(13, 23, 30) << true << 3 << S{BarState::NotToday, BarState::OnAirNow};
    QTest::newRow("Sunday 00:30, it began on Saturday")
        << at(14, 0, 30) << true << 3 << S{BarState::OnAirNow, BarState::NotToday};
    QTest::newRow("Friday: not on")
        << at(12, 12, 0) << true << 3 << S{BarState::NotToday, BarState::NotToday};
    // Without days and dates the same times count on any day, so both parts are at least Today.
    QTest::newRow("Friday, days not used")
        << at(12, 23, 59) << false << 3 << S{BarState::Today, BarState::OnAirNow};
    // 0600-0700 is still on air at 07:00 and no longer at 07:01.
    QTest::newRow("last minute included") << at(10, 7, 0) << true << 0 << S{BarState::OnAirNow};
    QTest::newRow("after it") << at(10, 7, 1) << true << 0 << S{BarState::Today};
    QTest::newRow("inactive entry") << at(10, 10, 30) << true << 7 << S{BarState::NotToday};
}

void TimelineGeometryTest::judging()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, daysAndDates);
    QFETCH(int, entry);
    QFETCH(QList<BarState>, states);
    const ScheduleTable table = timelineSchedule();
    TimelineLayout layout;
    layout.build(table, {entry});
    // Both judges are built from the same time and the same days-and-dates switch.
    layout.judge(table, OnAirRule(now, daysAndDates), AiringDay(now.date(), daysAndDates));
    QList<BarState> judged;
    for (const int bar : layout.barsOf(entry))
        judged.append(layout.state(bar));
    QCOMPARE(judged, states);
}

void TimelineGeometryTest::hidingNotToday()
{
    const ScheduleTable table = timelineSchedule();
    TimelineLayout layout;
    // Sunday: only the part after midnight of the Saturday broadcast; the inactive entry's lane
    // goes.
    const AiringDay sunday(QDate(2026, 6, 14), true);
    // With an airing day given, bars that are not today are left out: entry 3 keeps only its part
    // after midnight, entry 7 loses its lane, leaving 6000 and 7245.5.
    layout.build(table, {3, 7, 4}, &sunday);
    QCOMPARE(layout.laneCount(), 2);
    QCOMPARE(layout.barsOf(3).size(), 1);
    QCOMPARE(layout.bar(layout.barsOf(3).first()).from, 0);
}

void TimelineGeometryTest::axis_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("anchor");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("span");
    // Zoom 0.5 would show 2880 minutes; the span is held to the day's 1440.
    QTest::newRow("no zoom out past the day") << 0.5 << 600.0 << 0.0 << 0.0 << 1440.0;
    // Zoom 2 halves the span to 720; 720 at the day's middle stays at the middle, so the view
    // starts at 360.
    QTest::newRow("zoom keeps the anchor") << 2.0 << 720.0 << 0.0 << 360.0 << 720.0;
    // Zoom 100 would show 14.4 minutes; held to 60, with the anchor 1440 at the right edge, so
    // 1380.
    QTest::newRow("no zoom in past an hour") << 100.0 << 1440.0 << 0.0 << 1380.0 << 60.0;
    // Zoom 4 gives 360 minutes; panning stops where the view ends at 1440, so it starts at 1080.
    QTest::newRow("pan stops at the day's end") << 4.0 << 0.0 << 5000.0 << 1080.0 << 360.0;
    QTest::newRow("pan stops at its start") << 4.0 << 720.0 << -5000.0 << 0.0 << 360.0;
}

void TimelineGeometryTest::axis()
{
    QFETCH(double, zoom);
    QFETCH(double, anchor);
    QFETCH(double, pan);
    QFETCH(double, first);
    QFETCH(double, span);
    TimeAxis axis;
    axis.zoomAt(anchor, zoom);
    axis.panBy(pan);
    QCOMPARE(axis.first(), first);
    QCOMPARE(axis.span(), span);
    // The minute at an x and the x of a minute are one mapping.
    QCOMPARE(axis.minuteAt(axis.x(first + span / 3, 900), 900), first + span / 3);
}

void TimelineGeometryTest::colours()
{
    ScheduleTable table;
    // Eleven languages, the first most frequent: nine colours, the last two grey.
    QList<int> entries;
    // Language k gets 20 - k entries: L00 has 20, L09 11 and L10 10, so every language has a
    // distinct count.
    for (int code = 0; code < 11; ++code)
        for (int n = 0; n < 20 - code; ++n) {
            table.langArray.append(QStringLiteral("L%1").arg(code, 2, 10, QLatin1Char('0')));
            table.freqArray.append(1000);
            table.targetArray.append(QString());
            table.ituArray.append(QString());
            entries.append(table.size() - 1);
        }
    ColourKeys keys;
    keys.assign(table, entries, ColourBy::Language);
    QCOMPARE(keys.legend().size(), 10);
    QCOMPARE(keys.legend().first().code, QStringLiteral("L00"));
    QCOMPARE(keys.legend().at(8).colour, 8);
    QCOMPARE(keys.legend().last().code, QString());
    // The grey key has an empty code and gathers L09's 11 and L10's 10 bars, after nine coloured
    // keys numbered 0 to 8.
    QCOMPARE(keys.legend().last().bars, 11 + 10);
    QCOMPARE(keys.colourOf(table, 0), 0);
    // The last entry is in L10, which has no colour of its own.
    QCOMPARE(keys.colourOf(table, table.size() - 1), ColourKeys::other);
}

QTEST_APPLESS_MAIN(TimelineGeometryTest)
#include "tst_timeline_geometry.moc"

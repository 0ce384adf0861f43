/*
 * Tests FrequencyFollower, which turns frequencies reported by a radio into actions on the
 * broadcast list. The actions are: scroll to the nearest row, only update the label, refill the
 * list, or hold while the pointer is busy. Each decision depends on earlier calls on the same
 * follower. So a row's "before" list replays reports and list tunings in order before the report
 * that is checked.
 */
#include "schedule/ScheduleParser.h"
#include "view/FrequencyFollower.h"

#include <QTest>

namespace {

using Action = FrequencyFollower::Decision::Action;

// Three entries: 6000, 9650 and 9651 kHz, listed in that order.
const ScheduleTable& table()
{
    static const ScheduleTable t = ScheduleParser::parseEntries({"6000;0000-2400;;D;A;G;Eu;;1;;",
                                                                 "9650;0000-2400;;D;B;G;Eu;;1;;",
                                                                 "9651;0000-2400;;D;C;G;Eu;;1;;"});
    return t;
}

// All three entries are listed; List keeps pointers to this and to the table, so both are statics
// that outlive every follower.
const QList<ListedEntry> rows{{0, true}, {1, true}, {2, true}};

FrequencyFollower::List listed(bool scroll = true, bool busy = false)
{
    FrequencyFollower::List list;
    list.table = &table();
    list.rows = &rows;
    list.scrollToRow = scroll;
    list.pointerBusy = busy;
    return list;
}

} // namespace

class FrequencyFollowerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decisions_data();
    void decisions();
    void heldWhileThePointerIsBusy();
};

void FrequencyFollowerTest::decisions_data()
{
    // Negative values stand for tunings made from the list, at their absolute kHz.
    QTest::addColumn<QList<double>>("before"); // reports (or, negative, list tunings) first
    QTest::addColumn<double>("report");
    QTest::addColumn<bool>("scroll");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");

    // 9650.4 is nearest the 9650 entry, row 1.
    QTest::newRow("scrolls to the nearest row")
        << QList<double>{} << 9650.4 << true << int(Action::ScrollTo) << 1 << "9650.4 kHz";
    // After 9650.0, a report of 9650.2 leaves the list alone and only updates the label.
    QTest::newRow("the same kHz again only labels")
        << QList<double>{9650.0} << 9650.2 << true << int(Action::LabelOnly) << -1 << "9650.2 kHz";
    // 9650.5 lies half-way between 9650 and 9651, and the follower scrolls to row 1.
    QTest::newRow("half a kHz up acts again")
        << QList<double>{9650.0} << 9650.5 << true << int(Action::ScrollTo) << 1 << "9650.5 kHz";
    QTest::newRow("the radio confirms a double-click")
        << QList<double>{-9651.0} << 9651.05 << true << int(Action::LabelOnly) << -1
        << "9651.05 kHz";
    // Without scrolling, the list is refilled, and the rows kept are 9650 and 9651, not 6000.
    QTest::newRow("refills when not scrolling")
        << QList<double>{} << 9650.0 << false << int(Action::Refill) << -1 << "9650 kHz";
    QTest::newRow("below every row: the lowest")
        << QList<double>{} << 10.0 << true << int(Action::ScrollTo) << 0 << "10 kHz";
}

void FrequencyFollowerTest::decisions()
{
    QFETCH(QList<double>, before);
    QFETCH(double, report);
    QFETCH(bool, scroll);
    FrequencyFollower follower;
    for (const double kHz : before) {
        if (kHz < 0)
            follower.tunedFromList(-kHz);
        else
            follower.report(kHz, listed(scroll));
    }
    const FrequencyFollower::Decision d = follower.report(report, listed(scroll));
    QTEST(int(d.action), "action");
    QTEST(d.row, "row");
    QTEST(d.label, "label");
    if (d.action == Action::Refill)
        QCOMPARE(d.rows, (QList<ListedEntry>{{1, true}, {2, true}}));
    // Right after a first report the follower holds the list unless it only updated the label.
    if (before.isEmpty())
        QCOMPARE(follower.holdsList(), d.action != Action::LabelOnly);
}

void FrequencyFollowerTest::heldWhileThePointerIsBusy()
{
    FrequencyFollower follower;
    // While the pointer is busy every report is held instead of acted on.
    QCOMPARE(int(follower.report(6000, listed(true, true)).action), int(Action::Hold));
    QCOMPARE(int(follower.report(9650, listed(true, true)).action), int(Action::Hold));
    // Only the latest report waits, and once.
    QCOMPARE(follower.takeHeld(), std::optional<double>(9650));
    QCOMPARE(follower.takeHeld(), std::nullopt);
    // A double-click drops what came before it.
    follower.report(6000, listed(true, true));
    follower.tunedFromList(9651);
    QCOMPARE(follower.takeHeld(), std::nullopt);
    // A link that cannot read back: its echo does not move the list.
    follower.tunedWithoutReadBack(6000.3);
    // The echo of that tuning only updates the label.
    QCOMPARE(int(follower.report(6000.3, listed()).action), int(Action::LabelOnly));
}

QTEST_GUILESS_MAIN(FrequencyFollowerTest)
#include "tst_frequency_follower.moc"

/*
 * Drives ReminderPlanner through table-driven steps. Each row builds a schedule and favourites
 * from text, marks the favourites against the schedule with FavouriteMatcher, then calls plan at a
 * series of moments. The events returned at each step go into a FiredStarts set that the next step
 * passes back. So the order of steps matters: a start already fired must not come back, even after
 * a jump in time. A second test checks the text that describes the next planned start.
 */
#include "TestSchedule.h"
#include "userdata/FavouriteMatcher.h"
#include "userdata/ReminderPlanner.h"

#include <QtTest>

namespace {

// 2026-06-13 is a Saturday of the summer season.
QDateTime at(const QString& text)
{
    // Parses the "yyyy-MM-dd HH:mm" form and then forces UTC, so the rows' schedule times compare
    // as UTC; a malformed string gives an invalid QDateTime, which plan() verifies before use.
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    t.setTimeSpec(Qt::UTC);
    return t;
}

// "R0@1800": favourite 0 reminds of its start at 1800; "T1@1800x": favourite 1's tune at 1800,
// taken by a favourite marked earlier.
QString describe(const PlannedEvent& e)
{
    // Renders an event compactly so a step's events can be compared as one sorted, space-joined
    // string; the number printed is the favourite's position in the list, not its id, as the
    // two-tunes row shows.
    return QStringLiteral("%1%2@%3%4")
        .arg(e.action == ReminderAction::Remind ? "R" : "T")
        .arg(e.favourite)
        .arg(e.start.toString(QStringLiteral("HHmm")))
        .arg(e.tuneTaken ? "x" : "");
}

} // namespace

class TestReminderPlanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // favourites: "favourite|remind minutes|tune" (minutes -1: no reminder). steps: "moment=events"
    // in order, each step's events recorded as fired before the next.
    void plan_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("favourites");
        QTest::addColumn<QStringList>("steps");

        // A daily line at 5875 kHz, 1800-1900, with an empty days field, shared by the rows whose
        // favourite is that broadcast.
        const QStringList daily = {"5875;1800-1900;;G;BBC;E;Eu;;;;"};
        // Five minutes before 1800 is 17:55, so 17:54 is empty; 17:56 stays empty only because
        // 17:55's event was recorded, since the Saturdays row shows a reminder still fires a
        // minute late. At 18:10 nothing new is due, and the next day's 1800 is a different start,
        // so it fires again.
        QTest::newRow("five minutes before, once")
            << daily << QStringList{"b:BBC:5875:1800-1900:|5|0"}
            << QStringList{"2026-06-13 17:54=", "2026-06-13 17:55=R0@1800",
                           "2026-06-13 17:56=", "2026-06-13 18:10=", "2026-06-14 17:55=R0@1800"};
        // Friday and Sunday at 17:55 give nothing; a week later 17:56 still gives the reminder,
        // because nothing recorded that start yet.
        QTest::newRow("Saturdays only")
            << QStringList{"5875;1800-1900;Sa;G;BBC;E;Eu;;;;"}
            << QStringList{"b:BBC:5875:1800-1900:Sa|5|0"}
            << QStringList{"2026-06-12 17:55=", "2026-06-13 17:55=R0@1800",
                           "2026-06-14 17:55=", "2026-06-20 17:56=R0@1800"};
        // Across midnight the broadcast belongs to the day it began.
        QTest::newRow("across midnight")
            << QStringList{"6195;2300-0100;Sa;G;BBC;E;Eu;;;;"}
            << QStringList{"b:BBC:6195:2300-0100:Sa|5|0"}
            << QStringList{"2026-06-13 00:10=", "2026-06-14 00:10=R0@2300",
                           "2026-06-15 00:10=", "2026-06-20 22:55=R0@2300"};
        // Ten minutes before a Sunday 0000 start falls at Saturday 23:50. Friday 23:50 gives
        // nothing, Saturday 23:49 is a minute early, and Sunday 00:05, with the broadcast on the
        // air, repeats nothing because 23:50's event was recorded.
        QTest::newRow("the day changes before the start")
            << QStringList{"9410;0000-0100;Su;G;BBC;E;Eu;;;;"}
            << QStringList{"b:BBC:9410:0000-0100:Su|10|0"}
            << QStringList{"2026-06-12 23:50=", "2026-06-13 23:49=", "2026-06-13 23:50=R0@0000",
                           "2026-06-14 00:05="};
        // After a jump only what is still on the air or ahead fires.
        QTest::newRow("a jump of three hours")
            << QStringList{"5875;1800-1830;;G;A;E;Eu;;;;", "6005;1900-2100;;G;B;E;Eu;;;;",
                           "7325;2200-2300;;G;C;E;Eu;;;;"}
            << QStringList{"b:A:5875:1800-1830:|5|1", "b:B:6005:1900-2100:|5|1",
                           "b:C:7325:2200-2300:|5|1"}
            << QStringList{"2026-06-13 17:50=", "2026-06-13 20:50=R1@1900 T1@1900",
                           "2026-06-13 21:55=R2@2200", "2026-06-13 22:00=T2@2200"};
        // After 17:58 fires the reminder, going back to 17:40 and forward to 17:58 again gives
        // nothing: the fired set, not the clock, decides repeats. In the jump row above, at 20:50
        // A (ended 1830) gives nothing, B, on the air, gets both reminder and tune, and C's come
        // at 21:55 and 22:00.
        QTest::newRow("a jump back fires nothing twice")
            << daily << QStringList{"b:BBC:5875:1800-1900:|5|0"}
            << QStringList{"2026-06-13 17:58=R0@1800", "2026-06-13 17:40=", "2026-06-13 17:58="};
        // The favourite marked first (the lower id: the list is given the other way round)
        // tunes.
        QTest::newRow("two tunes at one minute")
            << QStringList{"5875;1800-1900;;G;BBC;E;Eu;;;;", "7325;1800-1900;;ROU;RRI;E;Eu;;;;"}
            << QStringList{"b:BBC:5875:1800-1900:|-1|1", "b:RRI:7325:1800-1900:|-1|1"}
            << QStringList{"2026-06-13 17:59=", "2026-06-13 18:00=T0@1800x T1@1800",
                           "2026-06-13 18:01="};
        // One favourite given only a station matches three lines at 1800, and the plan holds a
        // single reminder for it.
        QTest::newRow("a station on parallel frequencies reminds once")
            << QStringList{"5875;1800-1900;;G;BBC;E;Eu;;;;", "9410;1800-1900;;G;BBC;E;Eu;;;;",
                           "12095;1800-1900;;G;BBC;E;Af;;;;"}
            << QStringList{"s:BBC|5|0"} << QStringList{"2026-06-13 17:55=R0@1800"};
        // Minutes -1 clears remind and the tune flag is 0, so nothing is due at 17:55.
        QTest::newRow("no reminder set") << daily << QStringList{"b:BBC:5875:1800-1900:|-1|0"}
                                         << QStringList{"2026-06-13 17:55="};
    }
    void plan()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, favourites);
        QFETCH(QStringList, steps);
        const ScheduleTable table = scheduleOf(lines);
        Favourites favs;
        for (const QString& line : favourites) {
            const QStringList p = line.split(u'|');
            Favourite f = favouriteOf(p.at(0));
            // A negative minute count means no reminder; minutesBefore is clamped to 0 so -1 never
            // reaches the planner as an offset.
            f.reminder.remind = p.at(1).toInt() >= 0;
            f.reminder.minutesBefore = std::max(0, p.at(1).toInt());
            f.reminder.tuneAtStart = p.at(2) == u"1";
            favs.append(f);
        }
        // Ids in the opposite order of the list: marked last first.
        for (int i = 0; i < favs.size(); ++i)
            favs[i].id = favs.size() - i;
        // Marks are computed once per row; the loop below only moves the clock and grows the fired
        // set.
        const FavouriteMarks marks = FavouriteMatcher::match(table, favs);
        FiredStarts fired;
        for (const QString& step : steps) {
            const QDateTime now = at(step.section(u'=', 0, 0));
            QVERIFY(now.isValid());
            const ReminderPlan plan = ReminderPlanner::plan(table, favs, marks, fired, now);
            QStringList got;
            for (const PlannedEvent& e : plan.due) {
                got.append(describe(e));
                // Recording each event before the next step is what keeps a start from firing
                // twice.
                fired.insert(e.fired());
            }
            // Sorted so that the comparison does not depend on the order in which the planner
            // lists due events.
            got.sort();
            QCOMPARE(got.join(u' '), step.section(u'=', 1));
        }
    }

    // The text counts to the broadcast's start, not to the reminder five minutes earlier. 17:48
    // gives 12 min, 15:30 gives 2 h 30 min, and 18:00 three days before the Saturday gives 3 days.
    // An empty fired set is passed each time, and clearing the reminder makes the text empty.
    void nextText()
    {
        const ScheduleTable table = scheduleOf({"5875;1800-1900;Sa;G;BBC;E;Eu;;;;"});
        Favourites favs = favouritesOf({"b:BBC:5875:1800-1900:Sa"});
        favs[0].reminder = {true, 5, false};
        const FavouriteMarks marks = FavouriteMatcher::match(table, favs);
        auto next = [&](const QString& moment) {
            const QDateTime now = at(moment);
            return ReminderPlanner::nextText(
                ReminderPlanner::plan(table, favs, marks, {}, now).next, table, now);
        };
        QCOMPARE(next("2026-06-13 17:48"), QStringLiteral("Next: BBC 5875 kHz at 1800, in 12 min"));
        QCOMPARE(next("2026-06-13 15:30"),
                 QStringLiteral("Next: BBC 5875 kHz at 1800, in 2 h 30 min"));
        QCOMPARE(next("2026-06-10 18:00"), QStringLiteral("Next: BBC 5875 kHz at 1800, in 3 days"));
        favs[0].reminder = {};
        QCOMPARE(next("2026-06-13 17:48"), QString());
    }
};

QTEST_GUILESS_MAIN(TestReminderPlanner)
#include "tst_reminder_planner.moc"

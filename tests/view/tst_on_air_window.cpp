/*
 * Runs the whole application on a five-line schedule file under TestPlatform and checks which
 * entries the main window lists and marks bold as the clock and the days-and-dates setting change.
 * Window writes the preferences and the file before creating App, opens the main window and stops
 * its timer. A test moves time only by setting platform.now and calling Timer1_Action through
 * tick. Bold marks and the On Now list are checked against the same expected set.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "settings/Preferences.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Lines of the A26 season; the Saturday-night broadcast is made on the pattern of its neighbours.
const QByteArray schedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "5085;0300-0330;Sa;USA;WTWW Lebanon, TN;E;NAm;L;2;;[1225]\r\n"   // 0
    "3330;0000-2400;;CAN;CHU Ottawa;-TS;NAm;o;6;2903;2106[0626]\r\n" // 1
    "2368.4;0000-2400;;AUS;Radio Symban;GR;AUS;hp;8;;[0825]\r\n"     // 2: inactive
    "9275;2300-0100;Sa;USA;WMLK Bethel, PA;E;NAm;bt;1;;\r\n"         // 3
    "17;0000-2400;;IND;VTX2 Indian Navy;;SAs;v;1;;\r\n";             // 4

// Only the month, day and time vary; the year is fixed.
QDateTime utc(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

// The application opened on the schedule above with the clock at the given moment; the timers
// are stopped, the test ticks the clock.
struct Window {
    // The clock, the setting and the schedule file are put in place before App is created and
    // Event_Open runs. This is why the first list the window shows is already judged at that
    // moment under that rule.
    Window(const QDateTime& now, bool useDaysAndDates)
    {
        platform.now = now;
        Preferences prefs = Preferences::defaults();
        prefs.useDaysAndDates = useDaysAndDates;
        platform.storePreferences(prefs);
        QFile file(platform.folders.documents + QStringLiteral("/sked.csv.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(schedule);
        file.close();
        app = std::make_unique<App>(platform.services());
        app->Event_Open();
        window = app->openMainWindow();
        // With Timer1 stopped, real time never refreshes the list; only tick does.
        window->Timer1()->stop();
    }

    // Entry indices of the model's rows in the order shown.
    QList<int> listed() const
    {
        QList<int> entries;
        for (const ScheduleListModel::Row& row : window->listModel()->rows())
            entries.append(row.entry);
        return entries;
    }
    QList<int> bold() const
    {
        QList<int> entries;
        for (const ScheduleListModel::Row& row : window->listModel()->rows()) {
            if (row.bold)
                entries.append(row.entry);
        }
        return entries;
    }
    // Sets the clock, then runs the timer's handler directly, as one tick would.
    void tick(const QDateTime& now)
    {
        platform.now = now;
        window->Timer1_Action();
    }

    TestPlatform platform;
    std::unique_ptr<App> app;
    EIBIWIndow* window = nullptr;
};

} // namespace

class OnAirWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void boldAndOnNow_data();
    void boldAndOnNow();
    void settingTakesEffectOnTheNextRebuild();
    void viewMenuItemSwitchesTheRuleAtOnce();
    void minuteRefreshAcrossMidnight();
    void marksAreJudgedAgainADayLater();
};

// Entry 0 (Sa 0300-0330) is on at Saturday 03:15 but not on Sunday. Entry 3 (Sa 2300-0100) counts
// at Sunday 00:30, inside the window begun on Saturday, but not at Sunday 23:30. With the flag
// false, entry 2 is marked, and entries 0 and 3 join whenever the time of day fits.
void OnAirWindowTest::boldAndOnNow_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("useDaysAndDates");
    QTest::addColumn<QList<int>>("onAir");

    // 4 April 2026 is a Saturday, 5 December 2026 too.
    QTest::newRow("Saturday 03:15") << utc(4, 4, 3, 15) << true << QList<int>{0, 1, 4};
    QTest::newRow("Sunday 03:15") << utc(4, 5, 3, 15) << true << QList<int>{1, 4};
    QTest::newRow("Saturday in December") << utc(12, 5, 3, 15) << true << QList<int>{0, 4};
    QTest::newRow("Saturday 23:30") << utc(4, 4, 23, 30) << true << QList<int>{1, 3, 4};
    QTest::newRow("Sunday 00:30") << utc(4, 5, 0, 30) << true << QList<int>{1, 3, 4};
    QTest::newRow("Sunday 23:30") << utc(4, 5, 23, 30) << true << QList<int>{1, 4};
    QTest::newRow("Sunday 03:15, time of day only")
        << utc(4, 5, 3, 15) << false << QList<int>{0, 1, 2, 4};
    QTest::newRow("Sunday 23:30, time of day only")
        << utc(4, 5, 23, 30) << false << QList<int>{1, 2, 3, 4};
}

// Bold is checked straight after opening. After a tick, clicking On Now and then All must leave
// exactly the on-air entries listed, each bold.
void OnAirWindowTest::boldAndOnNow()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, useDaysAndDates);
    Window w(now, useDaysAndDates);
    QCOMPARE(w.window->ListCount(), 5);
    QTEST(w.bold(), "onAir");

    w.tick(now);
    w.window->PushButtonOnNow()->click();
    w.window->PushButtonAll()->click();
    QTEST(w.listed(), "onAir");
    QTEST(w.bold(), "onAir");
}

// Changing the preference directly shows once All rebuilds the list: the marks switch between {1,
// 4} and {0, 1, 2, 4}.
void OnAirWindowTest::settingTakesEffectOnTheNextRebuild()
{
    Window w(utc(4, 5, 3, 15), true);
    QCOMPARE(w.bold(), (QList<int>{1, 4}));
    w.app->prefs().useDaysAndDates = false;
    w.window->PushButtonAll()->click();
    QCOMPARE(w.bold(), (QList<int>{0, 1, 2, 4}));
    w.app->prefs().useDaysAndDates = true;
    w.window->PushButtonAll()->click();
    QCOMPARE(w.bold(), (QList<int>{1, 4}));
}

// View > Use Days and Dates: checked from the stored setting, and a choice re-judges the list at
// once and is stored for the next start.
void OnAirWindowTest::viewMenuItemSwitchesTheRuleAtOnce()
{
    Window w(utc(4, 5, 3, 15), true);
    QAction* item = w.app->menus().item(QStringLiteral("UseDaysAndDatesItem"));
    QVERIFY(item && item->isCheckable() && item->isChecked());
    QCOMPARE(w.bold(), (QList<int>{1, 4}));

    QVERIFY(w.app->menus().trigger(item));
    QVERIFY(!item->isChecked());
    QVERIFY(!w.app->prefs().useDaysAndDates);
    QCOMPARE(w.bold(), (QList<int>{0, 1, 2, 4}));

    // WritePrefs stores the choice; a second App on the same services reads it back, and its menu
    // item starts unchecked.
    w.app->WritePrefs();
    App again(w.platform.services());
    again.ReadPrefs();
    QVERIFY(!again.prefs().useDaysAndDates);
    QVERIFY(!again.menus().item(QStringLiteral("UseDaysAndDatesItem"))->isChecked());

    QVERIFY(w.app->menus().trigger(item));
    QVERIFY(item->isChecked());
    QCOMPARE(w.bold(), (QList<int>{1, 4}));
}

// Entry 3's Saturday window runs from 2300 to 0100. With On Now down it stays listed through 00:00
// and 01:00 on Sunday, ends included, and goes at 01:01, so each tick re-judges the list.
void OnAirWindowTest::minuteRefreshAcrossMidnight()
{
    Window w(utc(4, 4, 23, 59), true);
    w.tick(utc(4, 4, 23, 59));
    w.window->PushButtonOnNow()->click();
    w.tick(utc(4, 5, 0, 0));
    QCOMPARE(w.listed(), (QList<int>{1, 3, 4}));
    w.tick(utc(4, 5, 1, 0));
    QCOMPARE(w.listed(), (QList<int>{1, 3, 4}));
    w.tick(utc(4, 5, 1, 1));
    QCOMPARE(w.listed(), (QList<int>{1, 4}));
}

// The clock shows the same minute a day later (a suspend overnight): the days decide again.
void OnAirWindowTest::marksAreJudgedAgainADayLater()
{
    // With On Now up all five stay listed; only the marks change, and entry 0 loses its Saturday
    // mark.
    Window w(utc(4, 4, 3, 15), true);
    w.tick(utc(4, 4, 3, 15));
    QCOMPARE(w.bold(), (QList<int>{0, 1, 4}));
    w.tick(utc(4, 5, 3, 15));
    QCOMPARE(w.listed(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(w.bold(), (QList<int>{1, 4}));
}

// QTEST_MAIN, unlike QTEST_APPLESS_MAIN, creates an application object, which the widgets here
// need.
QTEST_MAIN(OnAirWindowTest)
#include "tst_on_air_window.moc"

/*
 * Runs the whole application on a TestPlatform whose clock, folders and stored preferences each
 * test sets. A Fixture writes a four-entry schedule into the documents folder, stores default
 * preferences with an optional listener location, and starts the App. It also swaps in a notifier
 * that records reminders instead of showing them. The tests drive favourites, reminders, radio
 * tuning, distances, the timeline and map windows and the reception log through the main window,
 * the menus and Companion, and they check the list, the preferences and a fake rigctl server.
 */
#include "app/App.h"
#include "app/Companion.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "map/MapWindow.h"
#include "radio/RadioControl.h"
#include "radio/RigctlLink.h"
#include "receptionlog/ReceptionLog.h"
#include "receptionlog/ReceptionLogModel.h"
#include "receptionlog/ReceptionLogWindow.h"
#include "settings/ConfigWindow.h"
#include "tests/radio/FakeRigctlServer.h"
#include "tests/support/TestPlatform.h"
#include "timeline/TimelineWindow.h"
#include "userdata/FavouritesService.h"
#include "userdata/Notifier.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

namespace {

// Entries 0 to 3; 2026-12-12 is a Saturday.
const QByteArray schedule = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop;\n"
                            "5875;1800-1900;;G;BBC;E;Eu;;1;;\n"
                            "6000;0000-2400;Sa;D;DW;G;Eu;;1;;\n"
                            "9410;1200-1300;;G;BBC;E;Af;/CYP-a;1;;\n"
                            "3965;0600-0700;;F;RFI;F;Eu;;1;;\n";

// Shows nothing; keeps what it was asked to show.
class RecordingNotifier : public Notifier
{
public:
    using Notifier::Notifier;
    // Records each notice so a test can count them and read their titles.
    void show(const ReminderNotice& notice) override { shown.append(notice); }
    QList<ReminderNotice> shown;
};

struct Fixture {
    // The default clock is 12:30 UTC, when entries 1 and 2 are on the air. A location left empty
    // gives preferences with no listener place.
    explicit Fixture(QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(12, 30), Qt::UTC),
                     const QString& location = {})
    {
        platform.now = now;
        QDir().mkpath(platform.folders.documents);
        QFile file(platform.folders.documents + QStringLiteral("/sked.csv.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(schedule);
        file.close();
        Preferences prefs = Preferences::defaults();
        prefs.listenerLocation = location;
        // Preferences are stored before start() because the App only reads them while it starts
        // up.
        platform.storePreferences(prefs);
        start();
    }
    void start()
    {
        // The factory keeps a pointer to the notifier the App makes, and the notifier's parent
        // owns it. Each start() sets the pointer again.
        PlatformServices services = platform.services();
        services.makeNotifier = [this](QObject* parent) {
            notifier = new RecordingNotifier(parent);
            return notifier;
        };
        app = std::make_unique<App>(services);
        app->Event_Open();
        window = app->openMainWindow();
        // Timer1 is stopped, so no timer tick changes the window while a test runs.
        window->Timer1()->stop();
        companion = app->companion();
    }
    int rowOf(int entry) const { return window->listModel()->rowOf(entry); }
    QList<int> listed() const
    {
        QList<int> entries;
        for (const ListedEntry& row : window->listModel()->rows())
            entries.append(row.entry);
        // The entries are sorted, so a comparison does not depend on the list's sort order or
        // filters.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    void clickStar(int entry)
    {
        ScheduleListView* list = window->Listbox1();
        const QRect cell = list->visualRect(
            window->listModel()->index(rowOf(entry), ScheduleListModel::StarColumn));
        // A real mouse click at the centre of the star cell, so the view's own click handling is
        // what gets tested.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool trigger(const char* item)
    {
        // Menu items are looked up by name. The result is false if the trigger does not run.
        return app->menus().trigger(app->menus().item(QString::fromLatin1(item)));
    }

    TestPlatform platform;
    std::unique_ptr<App> app;
    EIBIWIndow* window = nullptr;
    Companion* companion = nullptr;
    RecordingNotifier* notifier = nullptr;
};

} // namespace

class CompanionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void favouritesStarFilterAndStay();
    void remindsAndTunesAtTheStart();
    void damagedDatabaseLeavesTheListWorking();
    void distancesFromTheListenersPlace();
    void timelineAndMapFollowTheList();
    void logPrefilledAndHeardMarks();
};

void CompanionTest::favouritesStarFilterAndStay()
{
    // At 18:30 entry 0 (1800-1900) and entry 1 (daily) are on the air, so entry 0 also passes On
    // Now.
    Fixture f(QDateTime(QDate(2026, 12, 12), QTime(18, 30), Qt::UTC));
    QVERIFY(f.companion);
    EIBIWIndow* w = f.window;
    f.clickStar(0);
    QCOMPARE(w->listModel()->cellText(f.rowOf(0), ScheduleListModel::StarColumn), QString("★"));

    // The Favourites button lists only favourites; with On Now also down, only those on the air.
    w->PushButtonFavourites()->click();
    QCOMPARE(f.listed(), (QList<int>{0}));
    w->PushButtonOnNow()->click();
    QCOMPARE(f.listed(), (QList<int>{0}));
    w->PushButtonOnNow()->click();
    // Both buttons act as toggles. A second click releases each, and the full list of four comes
    // back.
    w->PushButtonFavourites()->click();
    QCOMPARE(w->ListCount(), 4);

    // Ctrl+Shift+D on the second BBC row: the whole station.
    w->setListIndex(f.rowOf(2));
    // Entries 0 and 2 are both BBC, so starring the station adds entry 2 next to the already
    // starred entry 0.
    QVERIFY(f.trigger("FavouriteStationItem"));
    w->PushButtonFavourites()->click();
    QCOMPARE(f.listed(), (QList<int>{0, 2}));
    // Ctrl+D on a starred row takes its broadcast star away again.
    w->PushButtonFavourites()->click();
    w->setListIndex(f.rowOf(3));
    QVERIFY(f.trigger("FavouriteBroadcastItem"));
    QVERIFY(f.companion->favourites().isFavourite(3));
    QVERIFY(f.trigger("FavouriteBroadcastItem"));
    QVERIFY(!f.companion->favourites().isFavourite(3));

    // They are kept in the user database: another start finds them.
    f.app.reset();
    f.start();
    QVERIFY(f.companion->favourites().isFavourite(0));
    QVERIFY(f.companion->favourites().isFavourite(2));
    // Entry 1 was never starred, so only what was set before the restart comes back.
    QVERIFY(!f.companion->favourites().isFavourite(1));
}

void CompanionTest::remindsAndTunesAtTheStart()
{
    FakeRigctlServer radio;
    QVERIFY(radio.listen());
    // At 17:50 entry 0, starting at 18:00, is ten minutes away.
    Fixture f(QDateTime(QDate(2026, 12, 12), QTime(17, 50), Qt::UTC));
    Preferences& prefs = f.app->prefs();
    prefs.radioInterfaceType = QStringLiteral("Rigctl");
    prefs.rigHost = QStringLiteral("127.0.0.1");
    prefs.rigPort = radio.port();
    f.app->ConfigInterface();
    // The link connects through the event loop, so QTRY_VERIFY waits for it instead of checking
    // once.
    QTRY_VERIFY(f.app->radio().linkAs<RigctlLink>()->isConnected());

    FavouritesService& favourites = f.companion->favourites();
    QVERIFY(favourites.toggleBroadcast(0));
    QVERIFY(favourites.setReminder(favourites.favouriteOf(0)->id, {true, 5, true}));
    favourites.check();
    // Ten minutes ahead is too early, so check shows nothing, yet the status bar already names the
    // next reminder's frequency.
    QVERIFY(f.notifier->shown.isEmpty());
    auto* next = f.window->statusBar()->findChild<QLabel*>(QStringLiteral("LabelNextReminder"));
    QVERIFY(next && next->text().contains(QStringLiteral("5875")));

    // Five minutes before: a notice naming the station and the frequency, once.
    f.platform.now = f.platform.now.addSecs(5 * 60);
    favourites.check();
    favourites.check();
    // At 17:55 two checks in a row give a single notice, so a reminder is not repeated.
    QCOMPARE(f.notifier->shown.size(), 1);
    QVERIFY(f.notifier->shown.first().title.contains(QStringLiteral("BBC")));
    QVERIFY(f.notifier->shown.first().title.contains(QStringLiteral("5875")));

    // At the start the radio is tuned, in AM.
    f.platform.now = f.platform.now.addSecs(5 * 60);
    favourites.check();
    // At 18:00 check tunes entry 0. 5875 kHz reaches the fake server as 5875000 Hz.
    QTRY_COMPARE(radio.hertz, qint64(5875000));
    QTRY_COMPARE(radio.mode, QByteArray("AM"));

    // "Tune" on a notice tunes as well.
    Q_EMIT f.notifier->tuneChosen(9410, 2);
    QTRY_COMPARE(radio.hertz, qint64(9410000));
}

void CompanionTest::damagedDatabaseLeavesTheListWorking()
{
    TestPlatform probe;
    // probe is not used by the steps below.
    Fixture f;
    const QString database = f.platform.folders.appData + QStringLiteral("/Orbelle.sqlite");
    // The App is destroyed before the file is replaced, so nothing still holds the database open.
    f.app.reset();
    QFile::remove(database);
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray damaged = "this is not an SQLite database";
    file.write(damaged);
    file.close();
    f.start();
    QVERIFY(!f.companion->favourites().isAvailable());
    QCOMPARE(f.window->ListCount(), 4);
    f.clickStar(0);
    // With the database unavailable, clicking the star stores nothing.
    QVERIFY(!f.companion->favourites().isFavourite(0));
    QFile again(database);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // The damaged bytes are still there, so opening did not overwrite or recreate the file.
    QCOMPARE(again.readAll(), damaged);
}

void CompanionTest::distancesFromTheListenersPlace()
{
    // London; entry 2 comes from Akrotiri, Cyprus (site /CYP-a).
    Fixture f(QDateTime(QDate(2026, 12, 12), QTime(12, 30), Qt::UTC), QStringLiteral("IO91wm"));
    EIBIWIndow* w = f.window;
    ScheduleListView* list = w->Listbox1();
    QVERIFY(!list->isColumnHidden(ScheduleListModel::KmColumn));
    const int km = w->listModel()->cellText(f.rowOf(2), ScheduleListModel::KmColumn).toInt();
    // Only a range is checked: between 2500 and 3600 km, and a bearing between 90 and 135 degrees.
    QVERIFY2(km > 2500 && km < 3600, qPrintable(QString::number(km)));
    const int bearing =
        w->listModel()->cellText(f.rowOf(2), ScheduleListModel::BearingColumn).toInt();
    QVERIFY2(bearing > 90 && bearing < 135, qPrintable(QString::number(bearing)));

    // "within N km" keeps the entries whose site is known to be that near.
    w->PopupMenuSearch()->setCurrentIndex(int(SearchKind::Distance));
    w->TextFieldSearch()->setText(QStringLiteral("within 2000 km"));
    w->PushButtonSearch_Action();
    for (const int entry : f.listed())
        QVERIFY(w->listModel()->cellText(f.rowOf(entry), ScheduleListModel::KmColumn).toInt() <=
                2000);
    // Entry 2 is more than 2500 km away, so it must drop out of the search.
    QVERIFY(!f.listed().contains(2));

    // No place: the columns go.
    f.app->configWindow()->TextFieldLocation()->setText(QString());
    f.app->configWindow()->PushButton1()->click();
    // With the location field emptied and PushButton1 clicked, the Km column is hidden and the
    // stored location is empty.
    QVERIFY(list->isColumnHidden(ScheduleListModel::KmColumn));
    QCOMPARE(f.app->prefs().listenerLocation, QString());
}

void CompanionTest::timelineAndMapFollowTheList()
{
    Fixture f(QDateTime(QDate(2026, 12, 12), QTime(12, 30), Qt::UTC), QStringLiteral("JO62qm"));
    EIBIWIndow* w = f.window;
    QVERIFY(f.trigger("TimelineItem"));
    // openTimelineWindow is expected to return the window the menu item has just opened, and it
    // must be visible.
    TimelineWindow* timeline = f.companion->openTimelineWindow();
    QVERIFY(timeline && timeline->isVisible());
    QCOMPARE(timeline->windowTitle(), QStringLiteral("Timeline"));

    // The list's selection shows in the timeline, and a bar chosen there selects its row.
    w->setListIndex(f.rowOf(3));
    QCOMPARE(timeline->selectedEntry(), 3);
    Q_EMIT timeline->entrySelected(1);
    // Selection goes both ways: the list's selection shows in the timeline, and entrySelected from
    // the timeline selects that entry's row.
    QCOMPARE(w->selectedEntry(), 1);

    QVERIFY(f.trigger("MapItem"));
    MapWindow* map = f.companion->openMapWindow();
    QVERIFY(map && map->isVisible());
    QCOMPARE(map->windowTitle(), QStringLiteral("Map"));
    // A site clicked on the map selects its broadcasts in the list.
    Q_EMIT map->entriesClicked({0, 2});
    const QModelIndexList rows = w->Listbox1()->selectionModel()->selectedRows();
    // One map site can stand for several broadcasts. Both entries given must end up selected.
    QCOMPARE(rows.size(), 2);
}

void CompanionTest::logPrefilledAndHeardMarks()
{
    FakeRigctlServer radio;
    QVERIFY(radio.listen());
    Fixture f;
    EIBIWIndow* w = f.window;

    // From the selected row: its fields, in words where the code tables name them.
    w->setListIndex(f.rowOf(2));
    // At 12:30 entry 2 is a 9410 kHz broadcast. Its language code E and its remark /CYP-a come
    // back as the language and site checked below.
    LogPrefill prefill = f.companion->logPrefill();
    QCOMPARE(prefill.kHz, 9410.0);
    QCOMPARE(prefill.station, QStringLiteral("BBC"));
    QCOMPARE(prefill.language, QStringLiteral("English"));
    QCOMPARE(prefill.site, QStringLiteral("/CYP-a"));
    QCOMPARE(prefill.mode, QStringLiteral("AM"));

    // With a radio that reports its frequency: the radio's exact one.
    Preferences& prefs = f.app->prefs();
    prefs.radioInterfaceType = QStringLiteral("Rigctl");
    prefs.rigHost = QStringLiteral("127.0.0.1");
    prefs.rigPort = radio.port();
    radio.hertz = 9410250;
    f.app->ConfigInterface();
    // Once the link is up, the radio's 9410250 Hz, or 9410.25 kHz, takes the place of the list's
    // 9410. QTRY waits for the link.
    QTRY_COMPARE(f.companion->logPrefill().kHz, 9410.25);

    // Logged: the list marks the station heard, and Show Only Unheard leaves it out.
    LogEntry entry;
    entry.utc = f.platform.now;
    entry.kHz = 9410.25;
    entry.station = QStringLiteral("BBC");
    QVERIFY(f.companion->receptionLog().add(entry));
    // The log entry names BBC, so entry 0, also BBC but on 5875 kHz, gets the mark as well: the
    // mark goes by station.
    QTRY_VERIFY(w->listModel()
                    ->cellText(f.rowOf(0), ScheduleListModel::StarColumn)
                    .contains(QChar(0x2713)));
    QVERIFY(w->listModel()
                ->data(w->listModel()->index(f.rowOf(0), ScheduleListModel::StarColumn),
                       Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("Heard once")));
    QVERIFY(f.trigger("ShowOnlyUnheardItem"));
    // Both BBC entries, 0 and 2, are left out, leaving 1 and 3. The menu choice is also kept in
    // the preferences.
    QCOMPARE(f.listed(), (QList<int>{1, 3}));
    QVERIFY(f.app->prefs().showOnlyUnheard);

    // Window > Reception Log lists it; a double-click there tunes.
    QVERIFY(f.trigger("ReceptionLogItem"));
    ReceptionLogWindow* log = f.companion->openReceptionLogWindow();
    QVERIFY(log && log->isVisible());
    QCOMPARE(log->windowTitle(), QStringLiteral("Reception Log"));
    QCOMPARE(log->model()->rowCount(), 1);
    Q_EMIT log->tuneRequested(6000, QStringLiteral("USB"));
    // 6000 kHz reaches the server as 6000000 Hz, with the mode passed through as given.
    QTRY_COMPARE(radio.hertz, qint64(6000000));
    QCOMPARE(radio.mode, QByteArray("USB"));
}

QTEST_MAIN(CompanionTest)
#include "tst_companion.moc"

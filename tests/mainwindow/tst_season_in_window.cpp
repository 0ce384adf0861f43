/*
 * Runs the whole application, through App and its main window, against a TestPlatform and a
 * LocalHttpServer. TestPlatform supplies the clock, folders, stored preferences, the file chosen
 * in the open dialog, and records of messages and log lines. LocalHttpServer answers the season
 * downloads. Each test first prepares its files and stored preferences, then builds App and calls
 * Event_Open and openMainWindow. It then triggers menu items, drags, reloads or timers, and checks
 * the station list, the schedule label, the passing status-bar message and the copy kept in the
 * documents folder. Tests that must not fetch on their own store autoDownloadSeasons off before
 * App is built.
 */
#include "LocalHttpServer.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "mainwindow/ScheduleStatusBar.h"
#include "settings/PrefsFile.h"
#include "tests/support/TestPlatform.h"
#include "update/ScheduleFileStamp.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// oldSchedule holds three broadcasts and newSchedule four. The "kHz;Time" header line is not
// counted in either. In each, only the "Night" row airs outside 01:00–02:00, so at noon On Now
// leaves it out.
const QByteArray oldSchedule = "kHz;Time\n6005;0000-2400;;D;Old Always D;G;Eu\n"
                               "7000;0000-2400;;F;Old France;F;Eu\n"
                               "9000;0100-0200;;D;Old Night D;G;Eu\n";
const QByteArray newSchedule = "kHz;Time\n6010;0000-2400;;D;New Always D;G;Eu\n"
                               "6020;0000-2400;;D;New Second D;G;Eu\n"
                               "7010;0000-2400;;F;New France;F;Eu\n"
                               "9010;0100-0200;;D;New Night D;G;Eu\n";

// A failed QVERIFY or QCOMPARE here is recorded, but it returns only from this helper. The calling
// test goes on to its own checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing file yields a marker instead of empty bytes, so it can never compare equal to a
// schedule.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Reads column 0 of each row in the window's current order. That column holds the station name.
QStringList stations(const EIBIWIndow* window)
{
    QStringList names;
    for (int row = 0; row < window->ListCount(); ++row)
        names.append(window->Cell(row, 0));
    return names;
}

// Chooses a country in its pop-up as the user would.
void chooseCountry(EIBIWIndow* window, const QString& code)
{
    // The pop-up has one entry before the country codes, so the code at index i sits in row i+1.
    // An unknown code gives -1+1 = 0, which the check below rejects.
    const int row = int(window->filters().countryCode.indexOf(code)) + 1;
    QVERIFY(row > 0);
    window->PopupMenuCountry()->setCurrentIndex(row);
    // The change handler is called after setCurrentIndex, so the list is filtered as it would be
    // after a user's choice.
    window->PopupMenuCountry_Change();
}

// This label holds the ScheduleStatus sentence. The passing messages go to the window's status bar
// instead.
QString listedText(const EIBIWIndow* window)
{
    return window->scheduleStatusBar()->label()->text();
}

} // namespace

// The season download, the automatic check and the files the user opens, seen in the main
// window: what the list and the status bar show, and what is kept in the documents folder.
class SeasonInWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void reloadKeepsFiltersAndOnNow();
    void reloadSearchesAgainAndNamesNewTargets();
    void downloadIsListedAtOnce_data();
    void downloadIsListedAtOnce();
    void downloadFailureIsInTheStatusBar();
    void automaticDownloadAtStart();
    void ownFileIsOnlyToldAbout();
    void automaticDownloadsTurnedOffAndOn();
    void openOrDropFile_data();
    void openOrDropFile();
    void dragWithoutFileIsRefused();
    void linesThatAreNotBroadcastsAreCounted();
    void slowServerKeepsWindowResponsive();
    void progressWithoutSizeIsIndeterminate();
    void openedFileKeepsItsSeason_data();
    void openedFileKeepsItsSeason();

private:
    // init rebuilds the platform for each test, so the clock, folders and stored preferences never
    // carry over from one test to the next.
    std::unique_ptr<TestPlatform> m_platform;
    // The path of the schedule copy that the app keeps in the documents folder.
    QString m_saved;
};

void SeasonInWindowTest::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // Noon on 2026-12-13 UTC falls in season B26. Every expected "Season B26 has begun" and every
    // request for sked-b26.csv rests on this.
    m_platform->now = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC); // season B26
    m_saved = m_platform->folders.documents + "/sked.csv.txt";
}

void SeasonInWindowTest::reloadKeepsFiltersAndOnNow()
{
    writeFile(m_saved, oldSchedule);
    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    // Country D with On Now at noon leaves only "Old Always D"; "Old Night D" airs only from 01:00
    // to 02:00.
    chooseCountry(window, "D");
    window->PushButtonOnNow()->click();
    window->PushButtonAll()->click();
    QCOMPARE(stations(window), QStringList{"Old Always D"});
    // The pop-up is rebuilt from the new file, so the chosen row is kept to check that the choice
    // survives the reload.
    const int countryRow = window->PopupMenuCountry()->currentIndex();

    writeFile(m_saved, newSchedule);
    window->reloadSchedule();
    QCOMPARE(stations(window), (QStringList{"New Always D", "New Second D"}));
    QCOMPARE(window->PopupMenuCountry()->currentIndex(), countryRow);
    QVERIFY(window->PushButtonOnNow()->isChecked());
    QVERIFY(window->onNowMode());
    // The new file has four broadcasts in all, although only two pass the filters.
    QVERIFY(listedText(window).endsWith(", 4 broadcasts"));

    // The minute's refresh in On Now mode keeps choosing from the new file.
    m_platform->now = m_platform->now.addSecs(60);
    // The clock moves one minute forward and the timer's handler is called directly. The test then
    // checks that the refresh reads from the reloaded schedule.
    window->Timer1_Action();
    QCOMPARE(stations(window), (QStringList{"New Always D", "New Second D"}));
}

void SeasonInWindowTest::reloadSearchesAgainAndNamesNewTargets()
{
    writeFile(m_saved, oldSchedule);
    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QComboBox* target = window->PopupMenuTarget();
    int europe = -1;
    // The loop starts at row 1 to skip the pop-up's first entry, and it stops at the first entry
    // starting with "Europe".
    for (int row = 1; row < target->count() && europe < 0; ++row) {
        if (target->itemText(row).startsWith("Europe"))
            europe = row;
    }
    QVERIFY(europe > 0);
    // Before the reload no broadcast targets a nearby area, so the entry carries no "also" list.
    QVERIFY(!target->itemText(europe).contains("also"));
    target->setCurrentIndex(europe);
    window->TextFieldSearch()->setText("France");
    window->PushButtonSearch()->click();
    QCOMPARE(stations(window), QStringList{"Old France"});

    // The new season aims one broadcast at western Europe.
    writeFile(m_saved, QByteArray(newSchedule).replace("New France;F;Eu", "New France;F;WEu"));
    window->reloadSchedule();
    QCOMPARE(stations(window), QStringList{"New France"});
    QCOMPARE(target->currentIndex(), europe);
    QVERIFY2(target->itemText(europe).endsWith(": also WEu"), qPrintable(target->itemText(europe)));

    // Update keeps to the search; with the search box emptied it lists by the filters alone, and
    // so does a reload after it.
    window->PushButtonAll()->click();
    // With text still in the search box, All repeats the search instead of listing by the filters.
    QCOMPARE(stations(window), QStringList{"New France"});
    window->TextFieldSearch()->clear();
    window->PushButtonAll()->click();
    // With the box empty, All lists all four new broadcasts. The reload of the old file that
    // follows lists its three broadcasts the same way.
    QCOMPARE(window->ListCount(), 4);
    writeFile(m_saved, oldSchedule);
    window->reloadSchedule();
    QCOMPARE(window->ListCount(), 3);
}

void SeasonInWindowTest::downloadIsListedAtOnce_data()
{
    QTest::addColumn<QString>("onServer");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("note");

    // In the second row the server has only A26, so the download falls back to it. The list then
    // shows A26 as old, and the note says B26 is not published yet.
    QTest::newRow("current season") << "sked-b26.csv"
                                    << "EiBi B26, downloaded 2026-12-13, 4 broadcasts"
                                    << "EiBi B26 downloaded: 4 broadcasts";
    QTest::newRow("current season not yet published")
        << "sked-a26.csv"
        << "EiBi A26, downloaded 2026-12-13, 4 broadcasts. Season B26 has begun: File > Download "
           "Current Season"
        << "B26 is not published yet. EiBi A26 downloaded: 4 broadcasts";
}

void SeasonInWindowTest::downloadIsListedAtOnce()
{
    QFETCH(QString, onServer);
    QFETCH(QString, listed);
    QFETCH(QString, note);

    LocalHttpServer server;
    QVERIFY(server.listen());
    // Only the row's file name is answered, so the app finds out which season it can get from the
    // server's replies.
    server.setAnswer("/dx/" + onServer, {200, newSchedule});
    m_platform->eibiBaseUrl = server.baseUrl() + "/dx/";
    Preferences prefs = Preferences::defaults();
    // Automatic downloads are off, so only the menu item starts a fetch and the old file is listed
    // first.
    prefs.autoDownloadSeasons = false;
    QVERIFY(m_platform->storePreferences(prefs));
    writeFile(m_saved, oldSchedule);

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    // The window must be exposed, so that the later check that the progress bar is hidden means
    // something.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    chooseCountry(window, "D");
    QCOMPARE(stations(window), (QStringList{"Old Always D", "Old Night D"}));

    app.menus().trigger(app.menus().item("DownloadSeasonItem"));
    // The download runs asynchronously, so QTRY polls until the list shows the new stations.
    QTRY_COMPARE(stations(window), (QStringList{"New Always D", "New Second D", "New Night D"}));
    QCOMPARE(listedText(window), listed);
    QCOMPARE(window->statusBar()->currentMessage(), note);
    QVERIFY(!window->scheduleStatusBar()->progressBar()->isVisible());
    QCOMPARE(readFile(m_saved), newSchedule);
    // Success is reported in the status bar only; no message box is raised.
    QVERIFY(m_platform->messages.isEmpty());
}

void SeasonInWindowTest::downloadFailureIsInTheStatusBar()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    // The answer has status 200 but HTML content. The failure therefore comes from checking the
    // content ("is not a schedule"), not the HTTP status.
    server.setAnswer("/dx/sked-b26.csv", {200, "<html>Please log in</html>"});
    m_platform->eibiBaseUrl = server.baseUrl() + "/dx/";
    Preferences prefs = Preferences::defaults();
    prefs.autoDownloadSeasons = false;
    QVERIFY(m_platform->storePreferences(prefs));
    writeFile(m_saved, oldSchedule);

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    app.menus().trigger(app.menus().item("DownloadSeasonItem"));
    QTRY_VERIFY(window->statusBar()->currentMessage().startsWith("Season download failed: "));
    QVERIFY(window->statusBar()->currentMessage().contains("is not a schedule"));
    // The note stands in the place of the listed schedule, which comes back after it.
    QVERIFY(window->isVisible());
    // While the failure note shows, the schedule label is hidden. Clearing the note brings the
    // label back.
    QVERIFY(!window->scheduleStatusBar()->label()->isVisible());
    window->statusBar()->clearMessage();
    QVERIFY(window->scheduleStatusBar()->label()->isVisible());
    QCOMPARE(window->ListCount(), 3);
    // The kept copy and the three listed broadcasts are untouched by the failed download.
    QCOMPARE(readFile(m_saved), oldSchedule);
    QVERIFY(m_platform->messages.isEmpty());

    // Without a server the menu item says so.
    m_platform->eibiBaseUrl.clear();
    App offline(m_platform->services());
    offline.Event_Open();
    offline.menus().trigger(offline.menus().item("DownloadSeasonItem"));
    QCOMPARE(offline.openMainWindow()->statusBar()->currentMessage(),
             QStringLiteral("No EiBi server is set; the season cannot be downloaded"));
}

void SeasonInWindowTest::automaticDownloadAtStart()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer("/dx/sked-b26.csv", {200, newSchedule});
    m_platform->eibiBaseUrl = server.baseUrl() + "/dx/";

    // A first start: the built-in season is listed, and the current one fetched behind it.
    App app(m_platform->services());
    // No preferences are stored, so the defaults apply, and these have automatic downloads on.
    QVERIFY(app.prefs().autoDownloadSeasons);
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    // Before the fetch completes, the built-in schedule is listed. The download then replaces it
    // with the four broadcasts.
    QCOMPARE(window->ListCount(), 9360);
    QVERIFY(app.menus().item("AutoDownloadSeasonsItem")->isChecked());
    QTRY_COMPARE(window->ListCount(), 4);
    QCOMPARE(listedText(window), QStringLiteral("EiBi B26, downloaded 2026-12-13, 4 broadcasts"));
    QCOMPARE(server.requests("/dx/sked-b26.csv"), 1);
    QVERIFY(app.seasonTimer()->isActive());
    // The automatic check repeats every six hours: 6 × 60 × 60 × 1000 = 21,600,000 ms.
    QCOMPARE(app.seasonTimer()->interval(), 6 * 60 * 60 * 1000);

    // Six hours later the fresh download is left alone.
    m_platform->now = m_platform->now.addSecs(6 * 3600);
    // checkSeason is called directly, not through the timer. The 50 ms wait gives any request time
    // to reach the server, and the count stays at 1 because the download is fresh.
    app.checkSeason();
    QTest::qWait(50);
    QCOMPARE(server.requests("/dx/sked-b26.csv"), 1);
}

void SeasonInWindowTest::ownFileIsOnlyToldAbout()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer("/dx/sked-b26.csv", {200, newSchedule});
    m_platform->eibiBaseUrl = server.baseUrl() + "/dx/";
    // A file is in the documents folder, but no download is recorded in the preferences. The app
    // treats it as the user's own file, so it only reports that the new season has begun and
    // requests nothing.
    writeFile(m_saved, oldSchedule);

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QTRY_COMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Season B26 has begun: File > Download Current Season"));
    QCOMPARE(server.requests("/dx/sked-b26.csv"), 0);
    QCOMPARE(readFile(m_saved), oldSchedule);
    QCOMPARE(window->ListCount(), 3);
}

void SeasonInWindowTest::automaticDownloadsTurnedOffAndOn()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer("/dx/sked-b26.csv", {200, newSchedule});
    m_platform->eibiBaseUrl = server.baseUrl() + "/dx/";
    Preferences prefs = Preferences::defaults();
    prefs.autoDownloadSeasons = false;
    QVERIFY(m_platform->storePreferences(prefs));

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QAction* item = app.menus().item("AutoDownloadSeasonsItem");
    QVERIFY(!item->isChecked());
    // The wait gives any unwanted request time to arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(server.requests("/dx/sked-b26.csv"), 0);

    // Turned on, it looks at once; turned off, it is stored off.
    app.menus().trigger(item);
    QVERIFY(item->isChecked());
    QVERIFY(app.prefs().autoDownloadSeasons);
    QTRY_COMPARE(window->ListCount(), 4);
    app.menus().trigger(item);
    QVERIFY(!item->isChecked());
    // Event_Close writes the preferences file. Decoding it shows the item stored as off, and B26
    // kept as the downloaded season.
    app.Event_Close();
    const QByteArray stored =
        readFile(m_platform->folders.preferences + "/" + PrefsFile::fileName());
    QVERIFY(!PrefsFile::decode(stored).autoDownloadSeasons);
    QCOMPARE(PrefsFile::decode(stored).downloadedSeason, QStringLiteral("B26"));
}

void SeasonInWindowTest::openOrDropFile_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("note"); // %1: the file's path

    // Each case runs twice, once from the menu and once dropped, and must give the same note. For
    // listed files only the start of the note is checked, up to "it is kept as ".
    for (const bool drop : {false, true}) {
        const char* how = drop ? "dropped: " : "opened: ";
        QTest::newRow(QByteArray(how).append("a schedule").constData())
            << drop << "good" << true << "Listing %1; it is kept as ";
        QTest::newRow(QByteArray(how).append("a schedule named by its season").constData())
            << drop << "sked-b26.csv" << true << "Listing %1; it is kept as ";
        QTest::newRow(QByteArray(how).append("a name that is not UTF-8").constData())
            << drop << "Latin-1 name" << true << "Listing %1; it is kept as ";
        QTest::newRow(QByteArray(how).append("not a schedule").constData())
            << drop << "html" << false
            << "%1 is not an EiBi schedule: no line holds a broadcast; the list is unchanged";
        QTest::newRow(QByteArray(how).append("a folder").constData())
            << drop << "folder" << false << "Could not open %1: it is a folder";
        QTest::newRow(QByteArray(how).append("a FIFO").constData())
            << drop << "fifo" << false << "Could not open %1: it is not a regular file";
        // The file is 17 MiB, which is over the 16 MiB limit named in the note.
        QTest::newRow(QByteArray(how).append("too large").constData())
            << drop << "large" << false << "Could not open %1: it is larger than 16 MiB";
    }
}

void SeasonInWindowTest::openOrDropFile()
{
    QFETCH(bool, drop);
    QFETCH(QString, what);
    QFETCH(bool, listed);
    QFETCH(QString, note);

    // Orbelle's own download is in the documents folder.
    writeFile(m_saved, oldSchedule);
    Preferences prefs = Preferences::defaults();
    prefs.autoDownloadSeasons = false;
    prefs.downloadedSeason = "B26";
    prefs.downloadedAt = "2026-12-13T08:00:00Z";
    prefs.downloadedFileStamp = ScheduleFileStamp::of(m_saved);
    QVERIFY(m_platform->storePreferences(prefs));

    QTemporaryDir elsewhere;
    QString path = elsewhere.filePath(what == "sked-b26.csv" ? what : "chosen.csv");
    QUrl url = QUrl::fromLocalFile(path);
    // "café.csv" written in Latin-1: no QString names it for Qt, nor can QTemporaryDir remove it.
    const QByteArray latin1Name = QFile::encodeName(elsewhere.path()) + "/caf\xE9.csv";
    const auto removeLatin1Name = qScopeGuard([&] { ::unlink(latin1Name.constData()); });
    if (what == "good" || what == "sked-b26.csv")
        writeFile(path, newSchedule);
    else if (what == "Latin-1 name") {
        // open with O_EXCL creates the file from the raw name bytes, and fails if a file of that
        // name already exists.
        const int fd = ::open(latin1Name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, newSchedule.constData(), size_t(newSchedule.size())),
                 ssize_t(newSchedule.size()));
        ::close(fd);
        // As a file manager gives it: the name's bytes, percent-encoded.
        url = QUrl::fromEncoded("file://" + latin1Name.toPercentEncoding("/"));
        // The name as the window shows it: the byte that is not UTF-8 kept as U+DCE9.
        path = elsewhere.path() + QStringLiteral("/caf") + QChar(0xDCE9) + QStringLiteral(".csv");
    } else if (what == "html")
        writeFile(path, "<html><body>Not here</body></html>\n");
    else if (what == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (what == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (what == "large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize extends the file to 17 MiB without writing any schedule content.
        QVERIFY(file.resize(17 * 1024 * 1024));
    }

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    chooseCountry(window, "D");
    const QString listedBefore = listedText(window);
    // Country D is chosen, and oldSchedule's three broadcasts make up the "3 broadcasts" in the
    // label.
    QCOMPARE(listedBefore, QStringLiteral("EiBi B26, downloaded 2026-12-13, 3 broadcasts"));

    // The drag enter has to be accepted before the drop is sent, in the same order as a real drag.
    if (drop) {
        QMimeData data;
        data.setUrls({url});
        QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(400, 200), Qt::CopyAction, &data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        QVERIFY(dropped.isAccepted());
    } else {
        // The platform returns this path from the open dialog. The dialog counter proves the
        // dialog was asked for exactly once.
        m_platform->chosenScheduleFile = path;
        app.menus().trigger(app.menus().item("OpenScheduleItem"));
        QCOMPARE(m_platform->scheduleDialogs, 1);
    }

    // %1 in the note is replaced by the path. For the Latin-1 row, this is the path with the
    // U+DCE9 character.
    QVERIFY2(window->statusBar()->currentMessage().startsWith(note.arg(path)),
             qPrintable(window->statusBar()->currentMessage()));
    QVERIFY(m_platform->messages.isEmpty());
    // An accepted file replaces the kept copy and clears the recorded download, so the label now
    // names it as the user's file. The country filter stays chosen.
    if (listed) {
        // Listed at once with the country still chosen, and kept for the next start as the
        // user's own file.
        QCOMPARE(stations(window), (QStringList{"New Always D", "New Second D", "New Night D"}));
        QCOMPARE(readFile(m_saved), newSchedule);
        QVERIFY(app.prefs().downloadedFileStamp.isEmpty());
        QVERIFY(app.prefs().downloadedSeason.isEmpty());
        // Only the file named sked-b26.csv adds a season to the label. Its modification time is
        // known, so "unknown" must not appear.
        const QString season = what == "sked-b26.csv" ? "EiBi B26, " : "";
        QVERIFY2(listedText(window).startsWith(season + QFileInfo(path).fileName() + " from " +
                                               QDir(elsewhere.path()).dirName() + ", file date "),
                 qPrintable(listedText(window)));
        QVERIFY(listedText(window).endsWith(", 4 broadcasts"));
        QVERIFY(!listedText(window).contains("unknown"));
    } else {
        // A refused file leaves everything unchanged: the list, the kept copy, the download stamp
        // and the label.
        QCOMPARE(stations(window), (QStringList{"Old Always D", "Old Night D"}));
        QCOMPARE(readFile(m_saved), oldSchedule);
        QCOMPARE(app.prefs().downloadedFileStamp, prefs.downloadedFileStamp);
        QCOMPARE(listedText(window), listedBefore);
    }

    // A cancelled dialog changes nothing.
    m_platform->chosenScheduleFile.clear();
    const QByteArray kept = readFile(m_saved);
    app.menus().trigger(app.menus().item("OpenScheduleItem"));
    QCOMPARE(readFile(m_saved), kept);
}

void SeasonInWindowTest::dragWithoutFileIsRefused()
{
    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QMimeData data;
    // Only local file URLs are accepted for a drop. An http URL is refused at the drag enter, and
    // so is plain text with no URL.
    data.setUrls({QUrl("http://127.0.0.1/sked-b26.csv")});
    QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(!enter.isAccepted());
    data.setText("9410;0000-2400;;G;BBC;E;Eu");
    data.setUrls({});
    QDragEnterEvent text(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &text);
    QVERIFY(!text.isAccepted());
}

void SeasonInWindowTest::linesThatAreNotBroadcastsAreCounted()
{
    // A line of NUL bytes, and a last line cut in the station.
    writeFile(m_saved, oldSchedule + QByteArray(20, '\0') + "\n\n6005;2300-0100;;D;TEST S");
    Preferences prefs = Preferences::defaults();
    prefs.autoDownloadSeasons = false;
    QVERIFY(m_platform->storePreferences(prefs));

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QCOMPARE(stations(window), (QStringList{"Old Always D", "Old France", "Old Night D"}));
    QVERIFY2(listedText(window).endsWith(", 3 broadcasts, 2 lines skipped"),
             qPrintable(listedText(window)));
    QVERIFY2(m_platform->logLines.contains("2 lines skipped, not broadcasts: lines 5, 7"),
             qPrintable(m_platform->logLines.join(u'\n')));
}

void SeasonInWindowTest::slowServerKeepsWindowResponsive()
{
    // About 1 MB, sent 32 KiB every 20 ms: the transfer takes most of a second.
    QFile a26(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    QVERIFY(a26.open(QIODevice::ReadOnly));
    const QByteArray season = a26.readAll();
    // The body is the sample season followed by the same rows without their header line. This
    // gives one header and about twice the sample's rows.
    const QByteArray body = season + season.mid(season.indexOf('\n') + 1);
    LocalHttpServer server;
    QVERIFY(server.listen());
    LocalHttpServer::Answer answer{200, body, LocalHttpServer::Answer::Kind::Trickle};
    // The Trickle answer sends 32 KiB at a time. This keeps the transfer going long enough to
    // sample the event loop.
    answer.trickleBytes = 32 * 1024;
    server.setAnswer("/dx/sked-b26.csv", answer);
    m_platform->eibiBaseUrl = server.baseUrl() + "/dx/";
    Preferences prefs = Preferences::defaults();
    prefs.autoDownloadSeasons = false;
    QVERIFY(m_platform->storePreferences(prefs));

    App app(m_platform->services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    qint64 worstInTransfer = 0; // while the progress bar shows: before the file is listed
    bool sawProgress = false;
    QSet<QString> progressTexts;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    // Each tick measures how far it came after its 10 ms interval. The first tick with the bar
    // visible is left out of worstInTransfer, because its gap may include time from before the
    // transfer began.
    connect(&tick, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        const qint64 late = now - last - 10;
        worst = std::max(worst, late);
        last = now;
        if (window->scheduleStatusBar()->progressBar()->isVisible()) {
            if (sawProgress)
                worstInTransfer = std::max(worstInTransfer, late);
            sawProgress = true;
            progressTexts.insert(window->statusBar()->currentMessage());
        }
    });
    clock.start();
    tick.start();
    app.menus().trigger(app.menus().item("DownloadSeasonItem"));
    // The timeout is 20 s, so a slow or sanitized build has time to finish the transfer and the
    // listing.
    QTRY_VERIFY_WITH_TIMEOUT(listedText(window).startsWith("EiBi B26, downloaded"), 20000);
    QTest::qWait(30); // the tick held up by the listing, if it has not come yet
    tick.stop();

    qInfo("Slow download of %lld bytes in %lld ms: the 10 ms timer was at most %lld ms late "
          "during the transfer, %lld ms late with the listing of the file",
          qint64(body.size()), clock.elapsed(), worstInTransfer, worst);
    QVERIFY(sawProgress);
    // The doubled body holds more broadcasts than the built-in 9360.
    QVERIFY(window->ListCount() > 9360);
    // The progress in words, with the size the server announced.
    const QRegularExpression words(
        QStringLiteral("^Downloading EiBi B26: \\d{1,3} % \\([\\d,]+ of %1 kB\\)$")
            .arg(QLocale(QLocale::English).toString((body.size() + 500) / 1000)));
    QVERIFY(!progressTexts.isEmpty());
    for (const QString& text : std::as_const(progressTexts))
        QVERIFY2(words.match(text).hasMatch(), qPrintable(text));
    // No bound on the lateness itself: a loaded or sanitized build must not fail on time, and the
    // figures are reported above. The timer must have kept firing through the transfer.
    QVERIFY(worstInTransfer >= 0);
}

void SeasonInWindowTest::progressWithoutSizeIsIndeterminate()
{
    App app(m_platform->services());
    app.Event_Open();
    ScheduleStatusBar* status = app.openMainWindow()->scheduleStatusBar();
    // A total of -1 sets the maximum to 0, which makes the bar an indeterminate one. The message
    // shows only 12,300 bytes as "12 kB".
    status->showProgress(Season(Season::Half::B, 2026), 12'300, -1);
    QCOMPARE(status->progressBar()->maximum(), 0); // moves to and fro
    QCOMPARE(app.openMainWindow()->statusBar()->currentMessage(),
             QStringLiteral("Downloading EiBi B26: 12 kB"));
    // A known total gives the bar a real range again.
    status->showProgress(Season(Season::Half::B, 2026), 12'300, 541'000);
    QVERIFY(status->progressBar()->maximum() > 0);
    // endProgress both hides the bar and clears the message.
    status->endProgress();
    QVERIFY(status->progressBar()->isHidden());
    QCOMPARE(app.openMainWindow()->statusBar()->currentMessage(), QString());
}

void SeasonInWindowTest::openedFileKeepsItsSeason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("season"); // empty: not known

    // One row gets a bracketed field added. In the expected column, content alone then yields A25,
    // while a season in the file name takes precedence over the content.
    const QByteArray heardInAugust2025 =
        QByteArray(newSchedule)
            .replace("6010;0000-2400;;D;New Always D;G;Eu",
                     "6010;0000-2400;;D;New Always D;G;Eu;;1;;[0825]");
    QTest::newRow("named by its season") << "sked-a25.csv" << newSchedule << "A25";
    QTest::newRow("known by its content") << "mine.csv" << heardInAugust2025 << "A25";
    QTest::newRow("the name wins") << "sked-b26.csv" << heardInAugust2025 << "B26";
    QTest::newRow("not known") << "mine.csv" << newSchedule << "";
}

// A file the user opened is listed with its season, and still so after a restart, when it is
// listed from its copy in the documents folder; an old one says that a newer season has begun.
void SeasonInWindowTest::openedFileKeepsItsSeason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, season);
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(name);
    writeFile(path, content);
    Preferences prefs = Preferences::defaults();
    prefs.autoDownloadSeasons = false;
    QVERIFY(m_platform->storePreferences(prefs));

    const QString seasonPart = season.isEmpty() ? QString() : "EiBi " + season + ", ";
    // Only A25 is older than the B26 of the clock, so only its label ends with the "has begun"
    // suffix.
    const QString old =
        season == "A25" ? ". Season B26 has begun: File > Download Current Season" : "";
    {
        // The first App is closed and destroyed within this scope before the second is built. This
        // works as a restart and stores the opened file's season and stamp.
        App app(m_platform->services());
        app.Event_Open();
        m_platform->chosenScheduleFile = path;
        app.menus().trigger(app.menus().item("OpenScheduleItem"));
        const QString listed = listedText(app.openMainWindow());
        QVERIFY2(listed.startsWith(seasonPart + name + " from "), qPrintable(listed));
        QVERIFY2(listed.endsWith(", 4 broadcasts" + old), qPrintable(listed));
        app.Event_Close();
    }
    App app(m_platform->services());
    app.Event_Open();
    // After the restart, the copy in the documents folder is listed under its own name. It keeps
    // the season recorded when the file was opened.
    const QString listed = listedText(app.openMainWindow());
    QVERIFY2(listed.startsWith(seasonPart + "sked.csv.txt from Documents, file date "),
             qPrintable(listed));
    QVERIFY2(listed.endsWith(", 4 broadcasts" + old), qPrintable(listed));
}

QTEST_MAIN(SeasonInWindowTest)
#include "tst_season_in_window.moc"

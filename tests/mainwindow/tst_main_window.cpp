/*
 * Qt Test cases for the main schedule window, each run against a fresh TestPlatform whose services
 * are handed to an App. A test first sets up the platform: it stores preferences, writes or plants
 * a sked.csv.txt in its documents or application folder, or sets its clock. Only then does it
 * build the App, call Event_Open and take the window from openMainWindow. Assertions then read the
 * controls, status bar, list model, menus and the platform's recorded message boxes and log lines.
 * The order matters: stored preferences and schedule files are placed before the App is
 * constructed, and a second App built on the same platform sees what the first one wrote.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "mainwindow/ElidingStatusBar.h"
#include "mainwindow/ScheduleStatusBar.h"
#include "settings/ConfigWindow.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTimeZone>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {

// QVERIFY inside a void helper returns only from this helper on failure, so the calling test is
// marked failed but carries on to its own checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes when it leaves scope, so the bytes are flushed before any App built
    // afterwards reads the file.
    file.write(bytes);
}

// Where the window is, give or take the frame: the platform may move a window by its frame's
// width to keep the frame on the screen.
bool placedNear(const QWidget* window, QPoint place)
{
    // Polls for up to 1000 ms for the top-left corner to come within a Manhattan distance of 4
    // pixels of place; for example, a window at (2, 41) against place (0, 40) gives 2 + 1 = 3 and
    // passes.
    return QTest::qWaitFor([&] { return (window->pos() - place).manhattanLength() <= 4; }, 1000);
}

} // namespace

// Each _data slot supplies rows to the slot of the same name without the suffix, and QtTest runs
// that slot once per row.
class MainWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithControlsInPlace_data();
    void opensWithControlsInPlace();
    void resizesAsAnchored();
    void columnsFitTheFont_data();
    void columnsFitTheFont();
    void layoutIsRemembered();
    void windowComesBackOnAScreen();
    void statusBarTextsEndBeforeTheCount();
    void tabOrder();
    void listShowsBuiltInSchedule();
    void scheduleSources_data();
    void scheduleSources();
    void oddScheduleFileFallsBack_data();
    void oddScheduleFileFallsBack();
    void boldMarksBroadcastsOnTheAir();
    void sortsByHeading();
    void menuItems();
    void aboutNamesTheProgramAndItsLicence();
    void windowHandlerOnlyForFrontWindow();
};

// Each row names one control by object name and gives its expected geometry inside the central
// widget at its opening size of 800 by 408, plus the text it shows.
void MainWindowTest::opensWithControlsInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // The list is none of the four widget kinds the test reads text from, so its shown text stays
    // empty.
    QTest::newRow("Listbox1") << "Listbox1" << QRect(20, 14, 760, 277) << "";
    // The clock shows the platform's time (12:00 UTC) from the start, at the right of the row
    // under the buttons, with room for the local time beside it.
    QTest::newRow("UTCLabel") << "UTCLabel" << QRect(530, 340, 250, 20) << "1200 UTC";
    QTest::newRow("PushButtonOnNow") << "PushButtonOnNow" << QRect(20, 319, 75, 20) << "On Now";
    QTest::newRow("PushButtonAll") << "PushButtonAll" << QRect(107, 319, 69, 20) << "Update";
    QTest::newRow("PushButtonClear") << "PushButtonClear" << QRect(184, 319, 54, 20) << "Clear";
    QTest::newRow("PushButtonFavourites")
        << "PushButtonFavourites" << QRect(250, 319, 75, 20) << "Favourites";
    QTest::newRow("TextFieldSearch") << "TextFieldSearch" << QRect(337, 318, 144, 22) << "";
    QTest::newRow("PopupMenuSearch") << "PopupMenuSearch" << QRect(493, 318, 102, 20) << "Station";
    QTest::newRow("PushButtonSearch") << "PushButtonSearch" << QRect(607, 318, 80, 20) << "Search";
    QTest::newRow("PopupMenuBand") << "PopupMenuBand" << QRect(700, 318, 80, 20) << "Band";
    // Wide enough for a link's state; without settings the interface type is None.
    QTest::newRow("LabelFreq") << "LabelFreq" << QRect(20, 340, 440, 20) << "No radio";
    QTest::newRow("PushButtonLog") << "PushButtonLog" << QRect(468, 340, 50, 20) << "Log";
    QTest::newRow("PopupMenuCountry") << "PopupMenuCountry" << QRect(20, 368, 226, 20) << "Country";
    QTest::newRow("PopupMenuTarget") << "PopupMenuTarget" << QRect(258, 368, 276, 20) << "Target";
    QTest::newRow("PopupMenuLanguage")
        << "PopupMenuLanguage" << QRect(546, 368, 227, 20) << "Language";
}

// Each row builds its own platform, App and window, so one control's check never depends on
// another row's window.
void MainWindowTest::opensWithControlsInPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    TestPlatform platform;
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orbelle"));
    // The geometries in the data rows are relative to this central widget, which excludes the menu
    // bar and status bar.
    QCOMPARE(window->centralWidget()->size(), QSize(800, 408));

    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // For a widget of any other kind, shown stays empty, so such a row must expect an empty text.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(control))
        shown = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(control))
        shown = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        shown = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        shown = edit->text();
    QCOMPARE(shown, text);
}

// Growing the content from 800 by 408 to 1000 by 600 adds 200 to the width and 192 to the height.
// The list takes both: 760 to 960 wide and 277 to 469 tall. The bottom rows move down by 192 and
// keep their x.
void MainWindowTest::resizesAsAnchored()
{
    TestPlatform platform;
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget* content = window->centralWidget();
    // menu is the height the window spends outside the central widget, so the resize below asks
    // for exactly 600 of content.
    const int menu = window->height() - content->height();

    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    window->resize(1000, 600 + menu);
    QTRY_COMPARE(content->size(), QSize(1000, 600));
    QCOMPARE(window->Listbox1()->geometry(), QRect(20, 14, 960, 277 + 192));
    QCOMPARE(window->UTCLabel()->geometry(), QRect(530, 340 + 192, 250, 20));
    QCOMPARE(window->PopupMenuBand()->geometry(), QRect(700, 318 + 192, 80, 20));
    QCOMPARE(window->PopupMenuLanguage()->geometry(), QRect(546, 368 + 192, 227, 20));

    // Asking for 300 by 100 stops the content at 800 by 300, which is 108 less than 408. The list
    // loses 108 of its height and the bottom pop-ups rise by 108, while their x stays the same
    // because the width holds at 800.
    window->resize(300, 100);
    QTRY_COMPARE(content->size(), QSize(800, 300));
    QCOMPARE(window->Listbox1()->geometry(), QRect(20, 14, 760, 277 - 108));
    QCOMPARE(window->PopupMenuCountry()->geometry(), QRect(20, 368 - 108, 226, 20));
}

// Each row reruns the width check with the application font at a different point size.
void MainWindowTest::columnsFitTheFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("9 pt") << 9;
    QTest::newRow("12 pt") << 12;
    QTest::newRow("16 pt") << 16;
}

// Every cell of the built-in season, in bold as the rows on the air show it, and every heading
// fits its column in the font in use.
void MainWindowTest::columnsFitTheFont()
{
    QFETCH(int, pointSize);
    const QFont before = QApplication::font();
    QFont font = before;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
    // The guard restores the original font even when a QVERIFY returns early, so later tests open
    // in the usual font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });

    TestPlatform platform;
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    const ScheduleListView* list = window->Listbox1();
    QFont bold = list->font();
    bold.setBold(true);
    // Cells are measured in bold because rows on the air are drawn bold, which is the widest they
    // get.
    const QFontMetrics metrics(bold);
    // Allows the style's focus-frame margin plus one pixel on each side of a cell's text.
    const int margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QHeaderView* header = list->horizontalHeader();
    // Only the columns from FrequencyColumn through SiteColumn, inclusive, are checked.
    for (int c = ScheduleListModel::FrequencyColumn; c <= ScheduleListModel::SiteColumn; ++c) {
        // The width needed is the larger of the heading in the header's own font and every cell's
        // bold width plus margins.
        int widest = header->fontMetrics().horizontalAdvance(
            window->listModel()->headerData(c, Qt::Horizontal).toString());
        for (int row = 0; row < window->ListCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(window->Cell(row, c)) + margins);
        QVERIFY2(header->sectionSize(c) >= widest, qPrintable(QStringLiteral("column %1: %2 < %3")
                                                                  .arg(c)
                                                                  .arg(header->sectionSize(c))
                                                                  .arg(widest)));
    }
}

void MainWindowTest::layoutIsRemembered()
{
    TestPlatform platform;
    Preferences stored = Preferences::defaults();
    stored.mainWindowX = 0;
    stored.mainWindowY = 40;
    stored.mainWindowWidth = 800;
    stored.mainWindowHeight = 520;
    // The stored widths start at the Frequency column, so the second value sets Time to 130. The 0
    // for Frequency leaves it at 80, its default.
    stored.listColumnWidths = QStringLiteral("0,130");
    QVERIFY(platform.storePreferences(stored));
    {
        App app(platform.services());
        app.Event_Open();
        EIBIWIndow* window = app.openMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->geometry().size(), QSize(800, 520));
        // Only the position is checked loosely, because the platform may shift the window by its
        // frame.
        QVERIFY(placedNear(window, QPoint(0, 40)));
        QHeaderView* header = window->Listbox1()->horizontalHeader();
        QCOMPARE(header->sectionSize(ScheduleListModel::TimeColumn), 130);
        QCOMPARE(header->sectionSize(ScheduleListModel::FrequencyColumn), 80);
        // The Site column must be user-resizable for the width set below to be meaningful.
        QCOMPARE(header->sectionResizeMode(ScheduleListModel::SiteColumn),
                 QHeaderView::Interactive);

        // The user moves the window, makes it taller and widens the Site column.
        window->setGeometry(0, 20, 800, 560);
        header->resizeSection(ScheduleListModel::SiteColumn, 90);
        // The second App below, on the same platform, reads the layout written as this window
        // closes and the App is told it is closing.
        window->close();
        app.Event_Close();
    }
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    // Only the size is compared, because the stored position may differ by the frame offset.
    const Preferences& p = app.prefs();
    QCOMPARE(QRect(p.mainWindowX, p.mainWindowY, p.mainWindowWidth, p.mainWindowHeight).size(),
             QSize(800, 560));
    // Frequency to Site, then the columns added later: Mode, the star, km, Bearing.
    QCOMPARE(p.listColumnWidths, QStringLiteral("0,130,0,0,0,0,90,0,0,0,0"));
    QVERIFY(placedNear(window, QPoint(0, 20)));
    QCOMPARE(window->geometry().size(), QSize(800, 560));
    QCOMPARE(window->Listbox1()->horizontalHeader()->sectionSize(ScheduleListModel::SiteColumn),
             90);
    // The stored layout was never maximised, so the window must not open maximised.
    QVERIFY(!window->isMaximized());
}

// The stored window sits outside the screen and is wider than it. The normal geometry must be
// pulled inside the available area, with the width cut to the screen's width and the stored 500
// height kept. The maximised flag is restored as stored.
void MainWindowTest::windowComesBackOnAScreen()
{
    // Left where a second monitor was, and larger than this screen, maximised.
    TestPlatform platform;
    Preferences stored = Preferences::defaults();
    stored.mainWindowX = 2500;
    stored.mainWindowY = 1400;
    stored.mainWindowWidth = 3000;
    stored.mainWindowHeight = 500;
    stored.mainWindowMaximized = true;
    QVERIFY(platform.storePreferences(stored));
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->isMaximized());
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(screen.contains(window->normalGeometry()));
    QCOMPARE(window->normalGeometry().size(), QSize(screen.width(), 500));
}

void MainWindowTest::statusBarTextsEndBeforeTheCount()
{
    TestPlatform platform;
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The status bar must be the eliding kind, whose message area stops before the count label.
    auto* bar = qobject_cast<ElidingStatusBar*>(window->statusBar());
    QVERIFY(bar);
    const QString path = QStringLiteral("/home/ann/Documents/sked.csv.txt");
    // The text is made far wider than the bar, so it must be cut at any usual screen width.
    const QString longText = QStringLiteral("EiBi A26, ") + QString(30, u'x') +
                             QStringLiteral(" from a folder with a very long name indeed, file "
                                            "date 2026-10-02, 9,880 broadcasts. Season B26 has "
                                            "begun: File > Download Current Season");

    // The listed schedule: cut before the count, the whole of it and the path in the tool tip.
    window->scheduleStatusBar()->setListed(longText, path);
    ElidedLabel* listed = window->scheduleStatusBar()->label();
    // Waits for the layout to settle, then requires the label's right edge to end left of the
    // count label.
    QTRY_VERIFY(listed->geometry().right() < window->LabelCount()->x());
    QVERIFY(listed->isElided());
    // Elision only changes what is painted; text() still returns the full string.
    QCOMPARE(listed->text(), longText);
    // When the text is cut, the tool tip gives the whole text, a newline, then the path. When it
    // fits, the tool tip gives the path alone.
    QCOMPARE(listed->toolTip(), longText + u'\n' + path);
    window->scheduleStatusBar()->setListed(QStringLiteral("EiBi A26, built in"), path);
    QVERIFY(!listed->isElided());
    QCOMPARE(listed->toolTip(), path);

    // A note: cut before the count, whole in the tool tip.
    window->showScheduleNote(longText);
    QCOMPARE(bar->currentMessage(), longText);
    QVERIFY(bar->isMessageElided());
    QVERIFY(bar->messageRect().right() < window->LabelCount()->x());
    QCOMPARE(bar->toolTip(), longText);
    window->showScheduleNote(QStringLiteral("A short note"));
    QVERIFY(!bar->isMessageElided());
    // A note that fits leaves the bar with no tool tip at all.
    QCOMPARE(bar->toolTip(), QString());
}

void MainWindowTest::tabOrder()
{
    TestPlatform platform;
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    // Reading order: the list, the row under it from left to right, the pop-ups at the bottom.
    const QList<QWidget*> expected{
        window->Listbox1(),         window->PushButtonOnNow(),  window->PushButtonAll(),
        window->PushButtonClear(),  window->TextFieldSearch(),  window->PopupMenuSearch(),
        window->PushButtonSearch(), window->PopupMenuBand(),    window->PopupMenuCountry(),
        window->PopupMenuTarget(),  window->PopupMenuLanguage()};
    // Walks the focus chain once around from the list and keeps only the expected widgets, each
    // once. Only their relative order is checked, so Favourites and Log can sit anywhere.
    QList<QWidget*> chain;
    QWidget* w = window->Listbox1();
    do {
        if (expected.contains(w) && !chain.contains(w))
            chain.append(w);
        w = w->nextInFocusChain();
    } while (w != window->Listbox1());
    QCOMPARE(chain, expected);
    // StrongFocus lets the button take focus both by Tab and by click.
    QCOMPARE(window->PushButtonOnNow()->focusPolicy(), Qt::StrongFocus);
    QVERIFY(window->PushButtonOnNow()->isCheckable());
}

void MainWindowTest::listShowsBuiltInSchedule()
{
    TestPlatform platform;
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();

    // With no schedule file in either folder, the window lists the built-in season.
    QCOMPARE(window->schedule().size(), 9360);
    QCOMPARE(window->ListCount(), 9360);
    // No message box may appear at start.
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(window->scheduleStatusBar()->label()->text(),
             QStringLiteral("EiBi A26, built in, 9,360 broadcasts"));

    ScheduleListModel* model = window->listModel();
    const QStringList headings{"Station", "Frequency", "Time", "Country",
                               "Target",  "Language",  "Days", "Site"};
    for (int c = 0; c < headings.size(); ++c)
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), headings.at(c));
    // The entry column carries each row's table index for the model, and the user never sees it.
    QVERIFY(window->Listbox1()->isColumnHidden(ScheduleListModel::EntryColumn));
    // Section 2 is the Time column, at its default width of 100.
    QCOMPARE(window->Listbox1()->horizontalHeader()->sectionSize(2), 100);
    QCOMPARE(window->Cell(0, 0), QStringLiteral("VTX1 Indian Navy"));
    // The last row's entry is 9359, so with no sort chosen the rows follow table order.
    QCOMPARE(window->Cell(9359, ScheduleListModel::EntryColumn), QStringLiteral("9359"));
    QCOMPARE(window->Timer1()->interval(), 1000);
    QVERIFY(window->Timer1()->isActive());
}

// Each row picks which folders get a sked.csv.txt. statusStart is the status text up to the file
// date, and firstStation is the first station listed.
void MainWindowTest::scheduleSources_data()
{
    QTest::addColumn<bool>("inDocuments");
    QTest::addColumn<bool>("besideApplication");
    QTest::addColumn<QString>("statusStart");
    QTest::addColumn<QString>("firstStation");

    QTest::newRow("documents") << true << false << "sked.csv.txt from Documents, file date "
                               << "Documents Radio";
    QTest::newRow("beside the application") << false << true << "sked.csv.txt from app, file date "
                                            << "Local Radio";
    QTest::newRow("documents wins") << true << true << "sked.csv.txt from Documents, file date "
                                    << "Documents Radio";
}

void MainWindowTest::scheduleSources()
{
    QFETCH(bool, inDocuments);
    QFETCH(bool, besideApplication);
    QFETCH(QString, statusStart);
    QFETCH(QString, firstStation);

    TestPlatform platform;
    // The documents block runs second, so when both files exist used ends up as the documents
    // path, the file the App is expected to pick.
    QString used;
    if (besideApplication) {
        used = platform.folders.application + "/sked.csv.txt";
        // The application file uses CRLF line endings and the documents one uses LF, so both
        // endings are exercised. The first line of each is a header and is not counted.
        writeFile(used, "header\r\n6005;0000-0100;;D;Local Radio;E;Eu\r\n");
    }
    if (inDocuments) {
        used = platform.folders.documents + "/sked.csv.txt";
        writeFile(used, "header\n9420;0000-2400;;GRC;Documents Radio;G;Eu\n"
                        "9650;0000-2400;;X;Second;E;Eu\n");
    }
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();

    // Which file is listed is said in the status bar (its path as the tool tip), not in a box.
    QVERIFY(platform.messages.isEmpty());
    const QLabel* status = window->scheduleStatusBar()->label();
    // The file date is the modification time in UTC, in ISO form, so the expected text does not
    // depend on the local time zone.
    const QString date = QFileInfo(used).lastModified().toUTC().date().toString(Qt::ISODate);
    // The count uses the singular "broadcast" for one entry and the plural for two.
    QCOMPARE(status->text(), statusStart + date +
                                 (inDocuments ? QStringLiteral(", 2 broadcasts")
                                              : QStringLiteral(", 1 broadcast")));
    // The tool tip shows the path with the platform's native separators.
    QCOMPARE(status->toolTip(), QDir::toNativeSeparators(used));
    QCOMPARE(window->Cell(0, 0), firstStation);
    QCOMPARE(window->ListCount(), inDocuments ? 2 : 1);
}

// inDocuments names what is planted at the documents schedule path: a folder, a symbolic link to
// /dev/zero, or a FIFO.
void MainWindowTest::oddScheduleFileFallsBack_data()
{
    QTest::addColumn<QString>("inDocuments");
    QTest::addColumn<bool>("besideApplication");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder, local file next") << "folder" << true << "it is a folder";
    QTest::newRow("folder, built-in next") << "folder" << false << "it is a folder";
    QTest::newRow("link to /dev/zero") << "zero" << false << "it is not a regular file";
    QTest::newRow("FIFO") << "fifo" << true << "it is not a regular file";
}

void MainWindowTest::oddScheduleFileFallsBack()
{
    QFETCH(QString, inDocuments);
    QFETCH(bool, besideApplication);
    QFETCH(QString, reason);

    TestPlatform platform;
    const QString odd = platform.folders.documents + "/sked.csv.txt";
    // Each kind is created at exactly the file name the App looks for, so the App meets it in
    // place of a schedule.
    if (inDocuments == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(odd));
    else if (inDocuments == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), odd));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
    const QString local = platform.folders.application + "/sked.csv.txt";
    if (besideApplication)
        writeFile(local, "header\r\n6005;0000-0100;;D;Local Radio;E;Eu\r\n");

    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();

    // The file passed over is named in the status bar and the log; no box holds up the start.
    const QString problem =
        "Could not use the schedule file " + QDir::toNativeSeparators(odd) + ": " + reason;
    QVERIFY(platform.messages.isEmpty());
    // The problem is shown as the status bar's message, and the same line is recorded in the log.
    QCOMPARE(window->statusBar()->currentMessage(), problem);
    QVERIFY(platform.logLines.contains(problem));
    // Shown before the window, the note still stands alone in the bar.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // While the note shows, the listed-schedule label is hidden, so the two never share the bar.
    QVERIFY(!window->scheduleStatusBar()->label()->isVisible());
    const QLabel* status = window->scheduleStatusBar()->label();
    // After skipping the odd file, the App falls back to the application folder's file if there is
    // one, and otherwise to the built-in season.
    if (besideApplication)
        QCOMPARE(status->toolTip(), QDir::toNativeSeparators(local));
    else
        QCOMPARE(status->text(), QStringLiteral("EiBi A26, built in, 9,360 broadcasts"));
    QCOMPARE(window->ListCount(), besideApplication ? 1 : 9360);
    QCOMPARE(window->Cell(0, 0), besideApplication ? "Local Radio" : "VTX1 Indian Navy");
}

void MainWindowTest::boldMarksBroadcastsOnTheAir()
{
    TestPlatform platform;
    // The platform clock is set to 23:00 UTC, which decides which rows count as on the air.
    platform.now = QDateTime(QDate(2026, 3, 1), QTime(23, 0), Qt::UTC);
    writeFile(platform.folders.documents + "/sked.csv.txt",
              "h\n6005;2300-0100;;D;Across;E;Eu\n7000;0900-1000;;D;Morning;E;Eu\n"
              "9420;0000-2400;;D;Always;E;Eu\n");
    App app(platform.services());
    app.Event_Open();
    ScheduleListModel* model = app.openMainWindow()->listModel();
    auto bold = [&](int row) {
        return model->data(model->index(row, 0), Qt::FontRole).value<QFont>().bold();
    };
    // 2300-0100 runs across midnight, so at 23:00 it is on the air. 0900-1000 is not, and
    // 0000-2400 always is.
    QVERIFY(bold(0));
    QVERIFY(!bold(1));
    QVERIFY(bold(2));
}

void MainWindowTest::sortsByHeading()
{
    TestPlatform platform;
    // Only frequency and station are filled, so frequency is the only column that orders the rows.
    writeFile(platform.folders.documents + "/sked.csv.txt",
              "h\n15000;;;;a;;\n531;;;;b;;\n11835;;;;c;;\n6005;;;;d;;\n");
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto frequencies = [](const EIBIWIndow* w) {
        QStringList freqs;
        for (int r = 0; r < w->ListCount(); ++r)
            freqs.append(w->Cell(r, 1));
        return freqs;
    };
    const QStringList fileOrder{"15000", "531", "11835", "6005"};
    const QStringList upwards{"531", "6005", "11835", "15000"};
    const QStringList downwards{"15000", "11835", "6005", "531"};
    QCOMPARE(frequencies(window), fileOrder);

    QHeaderView* heading = window->Listbox1()->horizontalHeader();
    // Clicks 10 pixels into section 1, the Frequency heading, halfway down the header.
    const QPoint frequencyHeading(heading->sectionViewportPosition(1) + 10, heading->height() / 2);
    // The first click sorts upwards, the second downwards, and the third gives back the file's
    // order with no indicator.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, frequencyHeading);
    QCOMPARE(frequencies(window), upwards);

    // Filled anew, the list keeps the sort the user chose.
    window->PushButtonAll()->click();
    QCOMPARE(frequencies(window), upwards);
    QCOMPARE(heading->sortIndicatorSection(), 1);

    // The second click sorts downwards; the configuration window, opened before, keeps it.
    app.configWindow();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, frequencyHeading);
    QCOMPARE(frequencies(window), downwards);
    app.configWindow()->PushButton1_Action();

    // The next start lists in the order chosen.
    app.WritePrefs();
    {
        App again(platform.services());
        again.ReadPrefs();
        const EIBIWIndow* next = again.mainWindow();
        QCOMPARE(frequencies(next), downwards);
        QCOMPARE(next->Listbox1()->horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(next->Listbox1()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // The third click gives the file's order back, for the next start too.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, frequencyHeading);
    QCOMPARE(frequencies(window), fileOrder);
    // A sort indicator section of -1 means no column is sorted.
    QCOMPARE(heading->sortIndicatorSection(), -1);
    app.WritePrefs();
    App again(platform.services());
    again.ReadPrefs();
    QCOMPARE(frequencies(again.mainWindow()), fileOrder);
}

void MainWindowTest::menuItems()
{
    TestPlatform platform;
    App app(platform.services());
    struct Item {
        const char* name;
        const char* text;
        const char* shortcut;
    };
    const Item expected[] = {{"FileMenu", "&File", ""},
                             {"OpenScheduleItem", "Open Schedule...", "Ctrl+O"},
                             {"ConfigurationItem", "Configuration", ""},
                             {"SerialDebugWindowItem", "Serial Debug Window", ""},
                             {"NewSkedCheckItem", "New Sked Check", ""},
                             {"DownloadSeasonItem", "Download Current Season", ""},
                             {"AutoDownloadSeasonsItem", "Download New Seasons Automatically", ""},
                             {"FileQuit", "&Quit", "Ctrl+Q"},
                             {"AboutItem", "About", ""},
                             {"EditMenu", "&Edit", ""},
                             {"EditUndo", "&Undo", "Ctrl+Z"},
                             {"EditSeparator1", "", ""},
                             {"EditCut", "Cu&t", "Ctrl+X"},
                             {"EditCopy", "&Copy", "Ctrl+C"},
                             {"EditPaste", "&Paste", "Ctrl+V"},
                             {"EditClear", "&Delete", ""},
                             {"EditClear", "Clear", ""},
                             {"EditSeparator2", "", ""},
                             {"EditSelectAll", "Select &All", "Ctrl+A"},
                             {"EditFind", "&Find", "Ctrl+F"},
                             {"ViewMenu", "&View", ""},
                             {"UseDaysAndDatesItem", "Use Days and Dates", ""},
                             {"SetModeWhenTuningItem", "Set Mode When Tuning", ""},
                             {"ShowOnlyUnheardItem", "Show Only Unheard", ""},
                             {"ListeningMenu", "&Listening", ""},
                             {"FavouriteBroadcastItem", "Favourite Broadcast", "Ctrl+D"},
                             {"FavouriteStationItem", "Favourite Station", "Ctrl+Shift+D"},
                             {"ReminderItem", "Reminder...", ""},
                             {"ListeningSeparator1", "", ""},
                             {"LogReceptionItem", "Log Reception...", "Ctrl+L"},
                             {"ListeningSeparator2", "", ""},
                             {"ImportFavouritesItem", "Import Favourites...", ""},
                             {"ExportFavouritesItem", "Export Favourites...", ""},
                             {"WindowMenu", "&Window", ""},
                             {"TimelineItem", "Timeline", "Ctrl+T"},
                             {"MapItem", "Map", "Ctrl+Shift+M"},
                             {"ReceptionLogItem", "Reception Log", ""}};
    // allItems lists every menu and item in display order as name–action pairs, including
    // separators, which have empty text.
    const auto& items = app.menus().allItems();
    QCOMPARE(items.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i].first, QString::fromLatin1(expected[i].name));
        QCOMPARE(items[i].second->text(), QString::fromLatin1(expected[i].text));
        // A shortcut's string form is empty when the action has no shortcut.
        QCOMPARE(items[i].second->shortcut().toString(), QString::fromLatin1(expected[i].shortcut));
    }
    QVERIFY(app.menus().item("NewSkedCheckItem")->isCheckable());
    QVERIFY(app.menus().item("AutoDownloadSeasonsItem")->isCheckable());
    // EditClear is used for two items, Delete and Clear, so items returns both and names are not
    // unique.
    QCOMPARE(app.menus().items("EditClear").size(), 2);
}

void MainWindowTest::aboutNamesTheProgramAndItsLicence()
{
    TestPlatform platform;
    App app(platform.services());
    app.menus().trigger(app.menus().item("AboutItem"));
    // The About item shows exactly one message box.
    QCOMPARE(platform.messages.size(), 1);
    const QString about = platform.messages.first();
    // The version must have exactly two dots, so three numeric parts.
    QVERIFY(QStringLiteral(ORBELLE_VERSION).count(u'.') == 2);
    QVERIFY2(about.startsWith(QStringLiteral("Orbelle " ORBELLE_VERSION "\n")), qPrintable(about));
    for (const char* part : {"shortwave broadcasts", "tunes your receiver",
                             "EiBi (Eike Bierwirth): http://www.eibispace.de/",
                             "GNU General Public License, version 3 or later", "GPL-3.0-or-later"})
        QVERIFY2(about.contains(QLatin1String(part)), part);
}

void MainWindowTest::windowHandlerOnlyForFrontWindow()
{
    TestPlatform platform;
    App app(platform.services());
    QWidget front;
    QWidget other;
    int calls = 0;
    // The handler is tied to front and returns true, which trigger passes back.
    app.menus().setWindowHandler(&front, "EditUndo", [&] {
        ++calls;
        return true;
    });
    QApplication::setActiveWindow(&other);
    // With another window active, the handler tied to front must not run.
    app.menus().trigger(app.menus().item("EditUndo"));
    QCOMPARE(calls, 0);
    QApplication::setActiveWindow(&front);
    QVERIFY(app.menus().trigger(app.menus().item("EditUndo")));
    QCOMPARE(calls, 1);

    // A check item chosen with no handler in force keeps its mark; its handler sets the mark.
    QAction* check = app.menus().item("NewSkedCheckItem");
    // A plain checkable QAction would toggle its mark on trigger. Here no handler is in force, so
    // the mark must stay off.
    check->trigger();
    QVERIFY(!check->isChecked());
    app.menus().setWindowHandler(&front, "NewSkedCheckItem", [check] {
        check->setChecked(true);
        return true;
    });
    check->trigger();
    QVERIFY(check->isChecked());
}

// QTEST_MAIN makes the QApplication the widget tests need; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"

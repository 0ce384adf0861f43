/*
 * These tests drive the main window through an App built on a TestPlatform, the way a user would,
 * using a seven-line schedule written into the platform's documents folder. The Window helper
 * builds and shows the window before each test, and a test may also ask for the built-in schedule
 * instead. Each test sets pop-ups, buttons, the search field and keys, then compares the listed
 * entry indices and the "N of 7 broadcasts" label. Since `listed()` keeps model order, every
 * comparison checks order as well as membership. The clock is held at 12:00 UTC, and the minute
 * timer is stopped so the list changes only when a test acts.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

namespace {

// Seven broadcasts; at 12:00 entries 0, 1, 3, 5 and 6 are on the air.
const char scheduleText[] =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "6000;0000-2400;;D;Station A;E;Eu;;1;;\r\n"
    "6010;1100-1300;;G;Station B;D,E;WEu;;1;;\r\n"
    "6020;0000-0100;;F;Station C;F;WAf;;1;;\r\n"
    "6030;0000-2400;;USA;Station D;E;NAm;;1;;\r\n"
    "6040;0000-0100;;D;Station E;D;Af;;1;;\r\n"
    "6050;0000-2400;;D;Station F;G;ENE;;1;;\r\n"
    "6060;0000-2400;;J;Station G;E;NE;;1;;\r\n";
// Must match the number of data lines in scheduleText, because `all()` and the Select All check
// count on it.
constexpr int entryCount = 7;
// 12:00 falls inside entry 1's 1100-1300, and entries 0, 3, 5 and 6 run 0000-2400. Entries 2 and 4
// end at 0100.
const QList<int> onAt1200{0, 1, 3, 5, 6};

struct Window {
    // With ownSchedule false, no sked.csv.txt is written, and the app falls back to its built-in
    // schedule. The file is written before the App is made, so it exists when the app starts. A
    // failed open is silent, and the counts would then be the built-in ones.
    explicit Window(bool ownSchedule = true)
    {
        if (ownSchedule) {
            QFile file(platform.folders.documents + "/sked.csv.txt");
            if (file.open(QIODevice::WriteOnly))
                file.write(scheduleText);
        }
        app = std::make_unique<App>(platform.services());
        app->Event_Open();
        window = app->openMainWindow();
        // Stops the periodic refresh so the clock can't change the list during a test.
        // clearAndEscapeListEverything calls the timer's handler by hand instead.
        window->Timer1()->stop();
        window->show();
        window->activateWindow();
        // False if the window didn't become active in time. Tests that depend on focus, keys or
        // clicks check this first.
        ready = QTest::qWaitForWindowActive(window);
    }

    QList<int> listed() const
    {
        QList<int> entries;
        for (const ScheduleListModel::Row& row : window->listModel()->rows())
            entries.append(row.entry);
        return entries;
    }
    QString count() const { return window->LabelCount()->text(); }
    // Starts at row 1 because row 0 is the unfiltered placeholder such as "Country". Matches on
    // the start of the text and returns -1 if no row matches.
    int rowNamed(QComboBox* popup, const QString& start) const
    {
        for (int row = 1; row < popup->count(); ++row) {
            if (popup->itemText(row).startsWith(start))
                return row;
        }
        return -1;
    }
    // setCurrentIndex alone doesn't emit activated, since Qt emits it only for user interaction.
    // Emitting it here makes the window filter as it would for a real choice.
    void choose(QComboBox* popup, int row) const
    {
        popup->setCurrentIndex(row);
        Q_EMIT popup->activated(row);
    }

    // Declared before app, so it is built first and destroyed last, and outlives the App that uses
    // its services.
    TestPlatform platform;
    std::unique_ptr<App> app;
    EIBIWIndow* window = nullptr;
    bool ready = false;
};

QList<int> all()
{
    QList<int> entries;
    for (int i = 0; i < entryCount; ++i)
        entries.append(i);
    return entries;
}

} // namespace

class EverydayUseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countFollowsTheList();
    void countHasThousandsSeparators();
    void onNowActsAtOnce();
    void enterInTheSearchFieldSearches();
    void searchNarrowsWithinTheFilters_data();
    void searchNarrowsWithinTheFilters();
    void timeSearchTakesOnlyTimes_data();
    void timeSearchTakesOnlyTimes();
    void clearAndEscapeListEverything_data();
    void clearAndEscapeListEverything();
    void enterOnARowTunesAsADoubleClickDoes();
    void typingFindsACountryAndALanguage();
    void targetAreasMatchTheirParts();
    void languageListsMatchEachLanguage();
    void labelsShowNoPlaceholder();
    void findAndCopy();
};

void EverydayUseTest::countFollowsTheList()
{
    Window w;
    QVERIFY(w.window->statusBar()->isAncestorOf(w.window->LabelCount()));
    QCOMPARE(w.count(), QStringLiteral("7 of 7 broadcasts"));

    w.choose(w.window->PopupMenuCountry(), w.rowNamed(w.window->PopupMenuCountry(), "Germany"));
    // Country code D matches entries 0, 4 and 5.
    QCOMPARE(w.count(), QStringLiteral("3 of 7 broadcasts"));

    w.window->TextFieldSearch()->setText("Station E");
    w.window->PushButtonSearch()->click();
    QCOMPARE(w.count(), QStringLiteral("1 of 7 broadcasts"));

    // Following the radio refills the list with what is within 1 kHz.
    w.app->prefs().prefsScrollEntriesWhenRadioTuned = false;
    // 6020 and 6040 are 10 kHz away, so only entry 3 at 6030 is within 1 kHz.
    w.window->NewFreqFromSdr(6030);
    QCOMPARE(w.listed(), (QList<int>{3}));
    QCOMPARE(w.count(), QStringLiteral("1 of 7 broadcasts"));

    // Update lists again what the country and the search choose.
    w.window->PushButtonAll()->click();
    // All restores Germany plus the "Station E" search, not the tuned frequency, which leaves
    // entry 4.
    QCOMPARE(w.listed(), (QList<int>{4}));
    w.window->TextFieldSearch()->clear();
    w.window->PushButtonAll()->click();
    QCOMPARE(w.count(), QStringLiteral("3 of 7 broadcasts"));
}

void EverydayUseTest::countHasThousandsSeparators()
{
    Window w(false); // the built-in schedule
    // In the C locale, the expected count is written out with a comma, so the window must group
    // digits even there. Other locales use their own grouping. 9360 is the built-in schedule's
    // size as this test expects it.
    const QString n =
        QLocale().language() == QLocale::C ? QStringLiteral("9,360") : QLocale().toString(9360);
    QCOMPARE(w.count(), n + QStringLiteral(" of ") + n + QStringLiteral(" broadcasts"));
}

void EverydayUseTest::onNowActsAtOnce()
{
    Window w;
    QVERIFY(w.ready);
    QTest::mouseClick(w.window->PushButtonOnNow(), Qt::LeftButton);
    // One click checks the button and filters at once, without pressing All.
    QVERIFY(w.window->PushButtonOnNow()->isChecked());
    QCOMPARE(w.listed(), onAt1200);
    QCOMPARE(w.count(), QStringLiteral("5 of 7 broadcasts"));

    // From the keyboard too: Tab reaches it and Space lets it up again.
    w.window->Listbox1()->setFocus();
    QTest::keyClick(w.window->Listbox1(), Qt::Key_Tab);
    // Tab from the list must land on On Now, so the tab order puts the button right after the
    // list.
    QCOMPARE(QApplication::focusWidget(), w.window->PushButtonOnNow());
    QTest::keyClick(w.window->PushButtonOnNow(), Qt::Key_Space);
    QVERIFY(!w.window->PushButtonOnNow()->isChecked());
    QCOMPARE(w.listed(), all());
}

void EverydayUseTest::enterInTheSearchFieldSearches()
{
    Window w;
    QLineEdit* field = w.window->TextFieldSearch();
    field->setFocus();
    QTest::keyClicks(field, "station c");
    // Typing alone doesn't search.
    QCOMPARE(w.listed(), all());
    QTest::keyClick(field, Qt::Key_Return);
    // The search ignores case: "station c" finds "Station C".
    QCOMPARE(w.listed(), (QList<int>{2}));
}

void EverydayUseTest::searchNarrowsWithinTheFilters_data()
{
    QTest::addColumn<QString>("country"); // the start of its name in the pop-up; empty: none
    QTest::addColumn<bool>("onNow");
    QTest::addColumn<int>("maxFreq");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("listed");

    // The kind column holds SearchKind values as ints, which are used as the search pop-up's
    // index.
    const int station = int(SearchKind::Station);
    QTest::newRow("a country") << "Germany" << false << 30000 << station << "station"
                               << QList<int>{0, 4, 5};
    QTest::newRow("a country, found elsewhere only")
        << "Germany" << false << 30000 << station << "Station C" << QList<int>{};
    QTest::newRow("On Now") << "" << true << 30000 << station << "station"
                            << QList<int>{0, 1, 3, 5, 6};
    QTest::newRow("a country and On Now")
        << "Germany" << true << 30000 << station << "station" << QList<int>{0, 5};
    // The limit includes 6030 itself, giving entries 0 through 3.
    QTest::newRow("the frequency limits")
        << "" << false << 6030 << station << "station" << QList<int>{0, 1, 2, 3};
    QTest::newRow("a time in a country")
        << "Germany" << false << 30000 << int(SearchKind::Time) << "00:30" << QList<int>{0, 4, 5};
    QTest::newRow("a language by name in a country, On Now")
        << "Germany" << true << 30000 << int(SearchKind::Language) << "eng" << QList<int>{0};
    QTest::newRow("a country by name within On Now")
        << "" << true << 30000 << int(SearchKind::Country) << "ger" << QList<int>{0, 5};
}

void EverydayUseTest::searchNarrowsWithinTheFilters()
{
    QFETCH(QString, country);
    QFETCH(bool, onNow);
    QFETCH(int, maxFreq);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, listed);
    // The search first, then the filters; and the filters first, then the search.
    for (const bool searchFirst : {true, false}) {
        // A new Window for each order, so nothing carries over from the first pass.
        Window w;
        EIBIWIndow* win = w.window;
        // Set before either step so both orders see the same frequency limit.
        w.app->prefs().maxFreq = maxFreq;
        auto search = [&] {
            win->PopupMenuSearch()->setCurrentIndex(kind);
            win->TextFieldSearch()->setText(text);
            win->PushButtonSearch()->click();
        };
        auto filter = [&] {
            if (!country.isEmpty())
                w.choose(win->PopupMenuCountry(), w.rowNamed(win->PopupMenuCountry(), country));
            if (onNow)
                win->PushButtonOnNow()->click();
            // All applies the filters, whether or not a search was made first.
            win->PushButtonAll()->click();
        };
        if (searchFirst) {
            search();
            filter();
        } else {
            filter();
            search();
        }
        QCOMPARE(w.listed(), listed);
        QCOMPARE(w.count(), QStringLiteral("%1 of 7 broadcasts").arg(listed.size()));
        // What the controls show is what is listed.
        QCOMPARE(win->TextFieldSearch()->text(), text);
        // With no country chosen, the pop-up must still show its "Country" placeholder.
        QVERIFY(win->PopupMenuCountry()->currentText().startsWith(country.isEmpty() ? "Country"
                                                                                    : country));
        QCOMPARE(win->PushButtonOnNow()->isChecked(), onNow);
    }
}

void EverydayUseTest::timeSearchTakesOnlyTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("listed"); // empty: refused, the list stays as it was

    QTest::newRow("HH:MM") << "11:30" << QList<int>{0, 1, 3, 5, 6};
    // 00:30 falls inside 0000-0100, adding entries 2 and 4, while entry 1's 1100-1300 drops out.
    QTest::newRow("HHMM") << "0030" << QList<int>{0, 2, 3, 4, 5, 6};
    // Each refused row expects the list unchanged and a status message mentioning HH:MM.
    QTest::newRow("hour too big") << "25:99" << QList<int>{};
    QTest::newRow("three digits") << "930" << QList<int>{};
    QTest::newRow("not a number") << "noon" << QList<int>{};
}

void EverydayUseTest::timeSearchTakesOnlyTimes()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, listed);
    Window w;
    EIBIWIndow* win = w.window;
    win->PopupMenuSearch()->setCurrentIndex(int(SearchKind::Time));
    win->TextFieldSearch()->setText(text);
    win->PushButtonSearch()->click();
    if (listed.isEmpty()) {
        QCOMPARE(w.listed(), all());
        QVERIFY2(win->statusBar()->currentMessage().contains("HH:MM"),
                 qPrintable(win->statusBar()->currentMessage()));
    } else {
        QCOMPARE(w.listed(), listed);
        // An accepted time must leave no error message behind.
        QVERIFY(win->statusBar()->currentMessage().isEmpty());
    }
}

void EverydayUseTest::clearAndEscapeListEverything_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Clear button") << false;
    QTest::newRow("Escape in the search field") << true;
}

void EverydayUseTest::clearAndEscapeListEverything()
{
    QFETCH(bool, escape);
    Window w;
    EIBIWIndow* win = w.window;
    w.choose(win->PopupMenuTarget(), w.rowNamed(win->PopupMenuTarget(), "Europe"));
    w.choose(win->PopupMenuLanguage(), w.rowNamed(win->PopupMenuLanguage(), "English"));
    w.choose(win->PopupMenuCountry(), w.rowNamed(win->PopupMenuCountry(), "Germany"));
    QTest::mouseClick(win->PushButtonOnNow(), Qt::LeftButton);
    // Only entry 0 is aimed at Europe, in English, from Germany, and on the air at 12:00.
    QCOMPARE(w.listed(), (QList<int>{0}));
    win->TextFieldSearch()->setFocus();
    QTest::keyClicks(win->TextFieldSearch(), "Station");
    QTest::keyClick(win->TextFieldSearch(), Qt::Key_Return);
    // Adds a band and a search on top, so Clear or Escape has every kind of filter to reset.
    w.choose(win->PopupMenuBand(), win->PopupMenuBand()->findText("49m"));
    win->TextFieldSearch()->setFocus();

    if (escape)
        QTest::keyClick(win->TextFieldSearch(), Qt::Key_Escape);
    else
        QTest::mouseClick(win->PushButtonClear(), Qt::LeftButton);

    QCOMPARE(w.listed(), all());
    QCOMPARE(w.count(), QStringLiteral("7 of 7 broadcasts"));
    QVERIFY(win->TextFieldSearch()->text().isEmpty());
    QVERIFY(!win->PushButtonOnNow()->isChecked());
    QVERIFY(!win->onNowMode());
    for (QComboBox* popup : {win->PopupMenuCountry(), win->PopupMenuTarget(),
                             win->PopupMenuLanguage(), win->PopupMenuBand()})
        QCOMPARE(popup->currentIndex(), 0);
    // The band pop-up falls back to its placeholder text, not to a band.
    QCOMPARE(win->PopupMenuBand()->currentText(), QStringLiteral("Band"));
    // The window stays open and the minute refresh is off.
    QVERIFY(win->isVisible());
    // An hour later, the timer's handler must not bring back On Now or any other filter.
    w.platform.now = w.platform.now.addSecs(3600);
    win->Timer1_Action();
    QCOMPARE(w.listed(), all());
}

void EverydayUseTest::enterOnARowTunesAsADoubleClickDoes()
{
    Window w;
    QVERIFY(w.ready);
    // Each tune emits tuneRequested with the frequency in kHz as its first argument.
    QSignalSpy tuned(w.window, &EIBIWIndow::tuneRequested);
    ScheduleListView* list = w.window->Listbox1();
    list->setFocus();
    // Selects the row of entry 1, at 6010 kHz.
    w.window->setListIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(tuned.size(), 1);
    QCOMPARE(tuned.at(0).at(0).toDouble(), 6010.0);
    // The interface type is None: nothing went to a radio.
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("6010 kHz (not sent)"));

    QTest::keyClick(list, Qt::Key_Down);
    // The keypad Enter key tunes just as Return does. Down moved to entry 2, at 6020.
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(tuned.size(), 2);
    QCOMPARE(tuned.at(1).at(0).toDouble(), 6020.0);

    // A double-click on a row does the same, once.
    const QRect cell = list->visualRect(w.window->listModel()->index(3, 1));
    QVERIFY(cell.isValid());
    // The single click before the double-click must not tune by itself, so the count rises by
    // exactly one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(tuned.size(), 3);
    QCOMPARE(tuned.at(2).at(0).toDouble(), 6030.0);
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("6030 kHz (not sent)"));

    // Without a selected row Return tunes nothing.
    w.window->setListIndex(-1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(tuned.size(), 3);
}

void EverydayUseTest::typingFindsACountryAndALanguage()
{
    Window w;
    QComboBox* country = w.window->PopupMenuCountry();
    country->setFocus();
    QTest::keyClicks(country, "Germ");
    QCOMPARE(country->currentText(), QStringLiteral("Germany"));
    // The row found is the row chosen: its code filters the list.
    QCOMPARE(w.window->filters().countryCode.at(country->currentIndex() - 1), QStringLiteral("D"));
    QCOMPARE(w.listed(), (QList<int>{0, 4, 5}));

    QComboBox* language = w.window->PopupMenuLanguage();
    language->setFocus();
    QTest::keyClicks(language, "Fren");
    QCOMPARE(language->currentText(), QStringLiteral("French"));
    // French matches only entry 2, whose country is F, not D.
    QCOMPARE(w.listed(), QList<int>{});
    // setCurrentIndex emits no activated, so the list stays filtered until the language is chosen
    // again below.
    country->setCurrentIndex(0);
    w.choose(language, language->currentIndex());
    QCOMPARE(w.listed(), (QList<int>{2}));

    // The pop-ups list the names of the schedule's codes alphabetically (a code without a name
    // in the table stands for itself).
    auto rows = [](QComboBox* popup) {
        QStringList texts;
        for (int row = 1; row < popup->count(); ++row)
            texts.append(popup->itemText(row));
        return texts;
    };
    QCOMPARE(rows(country), (QStringList{"France", "Germany", "Japan",
                                         "United Kingdom of Great Britain and Northern Ireland",
                                         "United States of America"}));
    // Entry 5's language code G has no name, so it is listed as itself.
    QCOMPARE(rows(language), (QStringList{"English", "French", "G", "German"}));
    QCOMPARE(
        rows(w.window->PopupMenuTarget()),
        (QStringList{"Africa: also WAf", "America(s): also NAm", "East-northeast",
                     "Europe (often including North Africa/Middle East): also WEu", "Northeast"}));
}

void EverydayUseTest::targetAreasMatchTheirParts()
{
    Window w;
    QComboBox* target = w.window->PopupMenuTarget();
    for (int row = 0; row < target->count(); ++row)
        QVERIFY2(!target->itemText(row).contains(".."), qPrintable(target->itemText(row)));
    // No broadcast is aimed there.
    QCOMPARE(w.rowNamed(target, "Central North America"), -1);
    // Open, the list shows its longest row whole, though the closed pop-up is narrower.
    target->showPopup();
    // The pop-up opens asynchronously, so this waits until its view is visible.
    QTRY_VERIFY(target->view()->isVisible());
    QVERIFY(target->view()->width() >= target->view()->sizeHintForColumn(0));
    QVERIFY(target->view()->width() > target->width());
    target->hidePopup();

    // Europe lists the part of it that the schedule aims at.
    const int europe = w.rowNamed(target, "Europe");
    QVERIFY(europe > 0);
    QVERIFY2(target->itemText(europe).endsWith(": also WEu"), qPrintable(target->itemText(europe)));
    w.choose(target, europe);
    // Eu gives entry 0, and its part WEu adds entry 1.
    QCOMPARE(w.listed(), (QList<int>{0, 1}));

    w.choose(target, w.rowNamed(target, "Africa"));
    QCOMPARE(w.listed(), (QList<int>{2, 4}));
    w.choose(target, w.rowNamed(target, "America"));
    QCOMPARE(w.listed(), (QList<int>{3}));
    // East-northeast has a line of its own: it is not part of Northeast.
    w.choose(target, w.rowNamed(target, "Northeast"));
    QCOMPARE(w.listed(), (QList<int>{6}));
}

void EverydayUseTest::languageListsMatchEachLanguage()
{
    Window w;
    QComboBox* language = w.window->PopupMenuLanguage();
    w.choose(language, w.rowNamed(language, "English"));
    // Entry 1's list "D,E" counts as English, along with the single E entries.
    QCOMPARE(w.listed(), (QList<int>{0, 1, 3, 6}));
    w.choose(language, w.rowNamed(language, "German"));
    QCOMPARE(w.listed(), (QList<int>{1, 4}));

    // The Language search finds a language inside a list as well.
    language->setCurrentIndex(0);
    // Per the comment above, index 5 is the Language search.
    w.window->PopupMenuSearch()->setCurrentIndex(5);
    w.window->TextFieldSearch()->setText("d");
    w.window->PushButtonSearch()->click();
    // Entry 3 ("Station D") isn't found, so the search looks only at languages, not station names.
    QCOMPARE(w.listed(), (QList<int>{1, 4}));
}

void EverydayUseTest::labelsShowNoPlaceholder()
{
    Window w;
    // 1200 is the TestPlatform's fixed clock.
    QCOMPARE(w.window->UTCLabel()->text(), QStringLiteral("1200 UTC"));
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("No radio"));
    w.window->NewFreqFromSdr(9410);
    // A frequency coming from the radio shows no "(not sent)" suffix.
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("9410 kHz"));
    for (QLabel* label : w.window->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains("Untitled"), qPrintable(label->objectName()));
}

void EverydayUseTest::findAndCopy()
{
    Window w;
    QVERIFY(w.ready);
    EIBIWIndow* win = w.window;
    ScheduleListView* list = win->Listbox1();
    list->setFocus();
    win->TextFieldSearch()->setText("Station");

    // Ctrl+F: the cursor in the search field, its text selected to be typed over.
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), win->TextFieldSearch());
    QCOMPARE(win->TextFieldSearch()->selectedText(), QStringLiteral("Station"));

    // Several rows selected (a click, then a Ctrl+click): Edit > Copy copies them in list order,
    // one line each, the shown cells separated by tabs, in the order shown (Mode after Days).
    list->setFocus();
    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = list->visualRect(win->listModel()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    // Row 3 is clicked before row 1, yet entry 1's line comes first in the clipboard because
    // copying follows list order.
    click(3, {});
    click(1, Qt::ControlModifier);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QVERIFY(w.app->menus().trigger(w.app->menus().item("EditCopy")));
    // Each line ends in a tab: the last shown cell is empty for these entries.
    const QString rows = "Station B\t6010\t1100-1300\tG\tWEu\tD,E\t\tAM\t\n"
                         "Station D\t6030\t0000-2400\tUSA\tNAm\tE\t\tAM\t\n";
    QCOMPARE(clipboard->text(), rows);
    // Ctrl+C in the list does the same.
    clipboard->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), rows);

    // Select All in the list selects every row.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    // Every row is selected, and each row's line ends in a newline.
    QCOMPARE(list->selectedRowsText().count(u'\n'), entryCount);

    // In the search field Copy copies the field's selected text.
    win->focusSearch();
    QVERIFY(w.app->menus().trigger(w.app->menus().item("EditCopy")));
    QCOMPARE(clipboard->text(), QStringLiteral("Station"));
}

QTEST_MAIN(EverydayUseTest)
#include "tst_everyday_use.moc"

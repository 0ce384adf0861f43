#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QAbstractItemView>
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
constexpr int entryCount = 7;
const QList<int> onAt1200{0, 1, 3, 5, 6};

struct Window {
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
        window->Timer1()->stop();
        window->show();
        window->activateWindow();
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
    int rowNamed(QComboBox* popup, const QString& start) const
    {
        for (int row = 1; row < popup->count(); ++row) {
            if (popup->itemText(row).startsWith(start))
                return row;
        }
        return -1;
    }
    void choose(QComboBox* popup, int row) const
    {
        popup->setCurrentIndex(row);
        Q_EMIT popup->activated(row);
    }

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
    void clearAndEscapeListEverything_data();
    void clearAndEscapeListEverything();
    void enterOnARowTunesAsADoubleClickDoes();
    void typingFindsACountryAndALanguage();
    void targetAreasMatchTheirParts();
    void languageListsMatchEachLanguage();
    void labelsShowNoPlaceholder();
};

void EverydayUseTest::countFollowsTheList()
{
    Window w;
    QVERIFY(w.window->statusBar()->isAncestorOf(w.window->LabelCount()));
    QCOMPARE(w.count(), QStringLiteral("7 of 7 broadcasts"));

    w.choose(w.window->PopupMenuCountry(), w.rowNamed(w.window->PopupMenuCountry(), "Germany"));
    QCOMPARE(w.count(), QStringLiteral("3 of 7 broadcasts"));

    w.window->TextFieldSearch()->setText("Station C");
    w.window->PushButtonSearch()->click();
    QCOMPARE(w.count(), QStringLiteral("1 of 7 broadcasts"));

    // Following the radio refills the list with what is within 1 kHz.
    w.app->prefs().prefsScrollEntriesWhenRadioTuned = false;
    w.window->NewFreqFromSdr(6030);
    QCOMPARE(w.listed(), (QList<int>{3}));
    QCOMPARE(w.count(), QStringLiteral("1 of 7 broadcasts"));

    w.window->PushButtonAll()->click();
    QCOMPARE(w.count(), QStringLiteral("3 of 7 broadcasts"));
}

void EverydayUseTest::countHasThousandsSeparators()
{
    Window w(false); // the built-in schedule
    const QString n =
        QLocale().language() == QLocale::C ? QStringLiteral("9,360") : QLocale().toString(9360);
    QCOMPARE(w.count(), n + QStringLiteral(" of ") + n + QStringLiteral(" broadcasts"));
}

void EverydayUseTest::onNowActsAtOnce()
{
    Window w;
    QVERIFY(w.ready);
    QTest::mouseClick(w.window->PushButtonOnNow(), Qt::LeftButton);
    QVERIFY(w.window->PushButtonOnNow()->isChecked());
    QCOMPARE(w.listed(), onAt1200);
    QCOMPARE(w.count(), QStringLiteral("5 of 7 broadcasts"));

    // From the keyboard too: Tab reaches it and Space lets it up again.
    w.window->Listbox1()->setFocus();
    QTest::keyClick(w.window->Listbox1(), Qt::Key_Tab);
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
    QCOMPARE(w.listed(), all());
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w.listed(), (QList<int>{2}));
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
    QCOMPARE(w.listed(), (QList<int>{0}));
    win->TextFieldSearch()->setFocus();
    QTest::keyClicks(win->TextFieldSearch(), "Station");

    if (escape)
        QTest::keyClick(win->TextFieldSearch(), Qt::Key_Escape);
    else
        QTest::mouseClick(win->PushButtonClear(), Qt::LeftButton);

    QCOMPARE(w.listed(), all());
    QCOMPARE(w.count(), QStringLiteral("7 of 7 broadcasts"));
    QVERIFY(win->TextFieldSearch()->text().isEmpty());
    QVERIFY(!win->PushButtonOnNow()->isChecked());
    QVERIFY(!win->inOnNowMode);
    for (QComboBox* popup :
         {win->PopupMenuCountry(), win->PopupMenuTarget(), win->PopupMenuLanguage()})
        QCOMPARE(popup->currentIndex(), 0);
    // The window stays open and the minute refresh is off.
    QVERIFY(win->isVisible());
    w.platform.now = w.platform.now.addSecs(3600);
    win->Timer1_Action();
    QCOMPARE(w.listed(), all());
}

void EverydayUseTest::enterOnARowTunesAsADoubleClickDoes()
{
    Window w;
    QVERIFY(w.ready);
    QSignalSpy tuned(w.window, &EIBIWIndow::tuneRequested);
    ScheduleListView* list = w.window->Listbox1();
    list->setFocus();
    w.window->setListIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(tuned.size(), 1);
    QCOMPARE(tuned.at(0).at(0).toDouble(), 6010.0);
    // The interface type is None: nothing went to a radio.
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("6010 kHz (not sent)"));

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(tuned.size(), 2);
    QCOMPARE(tuned.at(1).at(0).toDouble(), 6020.0);

    // A double-click on a row does the same, once.
    const QRect cell = list->visualRect(w.window->listModel()->index(3, 1));
    QVERIFY(cell.isValid());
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
    QCOMPARE(w.listed(), QList<int>{});
    country->setCurrentIndex(0);
    w.choose(language, language->currentIndex());
    QCOMPARE(w.listed(), (QList<int>{2}));

    // The pop-ups list their names alphabetically.
    for (QComboBox* popup : {country, language}) {
        QVERIFY(popup->count() > 30);
        const int france = w.rowNamed(popup, popup == country ? "France" : "French");
        const int later = w.rowNamed(popup, popup == country ? "Germany" : "German");
        QVERIFY(france > 0 && later > france);
        QCOMPARE(QString::compare(popup->itemText(1).left(1), "A", Qt::CaseInsensitive), 0);
    }
}

void EverydayUseTest::targetAreasMatchTheirParts()
{
    Window w;
    QComboBox* target = w.window->PopupMenuTarget();
    for (int row = 0; row < target->count(); ++row)
        QVERIFY2(!target->itemText(row).contains(".."), qPrintable(target->itemText(row)));
    QVERIFY(w.rowNamed(target, "Central North America") > 0);
    // Open, the list shows its longest row whole, though the closed pop-up is narrower.
    target->showPopup();
    QTRY_VERIFY(target->view()->isVisible());
    QVERIFY(target->view()->width() >= target->view()->sizeHintForColumn(0));
    QVERIFY(target->view()->width() > target->width());
    target->hidePopup();

    // Europe lists the part of it that the schedule aims at.
    const int europe = w.rowNamed(target, "Europe");
    QVERIFY(europe > 0);
    QVERIFY2(target->itemText(europe).endsWith(": also WEu"), qPrintable(target->itemText(europe)));
    w.choose(target, europe);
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
    QCOMPARE(w.listed(), (QList<int>{0, 1, 3, 6}));
    w.choose(language, w.rowNamed(language, "German"));
    QCOMPARE(w.listed(), (QList<int>{1, 4}));

    // The Langauge search finds a language inside a list as well.
    language->setCurrentIndex(0);
    w.window->PopupMenuSearch()->setCurrentIndex(5);
    w.window->TextFieldSearch()->setText("d");
    w.window->PushButtonSearch()->click();
    QCOMPARE(w.listed(), (QList<int>{1, 4}));
}

void EverydayUseTest::labelsShowNoPlaceholder()
{
    Window w;
    QCOMPARE(w.window->UTCLabel()->text(), QStringLiteral("1200 UTC"));
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("No radio"));
    w.window->NewFreqFromSdr(9410);
    QCOMPARE(w.window->LabelFreq()->text(), QStringLiteral("9410 kHz"));
    for (QLabel* label : w.window->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains("Untitled"), qPrintable(label->objectName()));
}

QTEST_MAIN(EverydayUseTest)
#include "tst_everyday_use.moc"

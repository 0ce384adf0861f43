#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// 100 broadcasts on 5000 kHz, the neighbours of 9650 kHz, 100 on 9700 kHz. At the test's 12:00
// UTC the broadcasts on 9649 and 9651 kHz are off the air.
QByteArray followingSchedule()
{
    QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                      "Remarks:135;P:35;Start:60;Stop:60;\r\n";
    const auto line = [&text](const char* kHz, const char* time, int n) {
        text += QByteArray(kHz) + ';' + time + ";;D;Station " + QByteArray::number(n) +
                ";E;Eu;;1;;\r\n";
    };
    int n = 0;
    for (int i = 0; i < 100; ++i)
        line("5000", "0000-2400", n++);
    line("9648", "0000-2400", n++);
    line("9649", "0100-0200", n++);
    line("9650", "0000-2400", n++);
    line("9650", "1100-1300", n++);
    line("9651", "2200-2300", n++);
    line("9652", "0000-2400", n++);
    for (int i = 0; i < 100; ++i)
        line("9700", "0000-2400", n++);
    return text;
}

} // namespace

// How the main window follows a frequency the radio reports, and how a double-click tunes.
class CivFollowingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void scrollsToTheFirstRowAtOrAboveTheFrequency();
    void sameFrequencyAgainChangesNothing();
    void fractionOfOneHalfOrMoreActsEveryTime();
    void frequencyAboveEveryRowGoesToTheHighest();
    void followsTheNearestEntryInTheOrderShown_data();
    void followsTheNearestEntryInTheOrderShown();
    void labelShowsTheExactFrequency_data();
    void labelShowsTheExactFrequency();
    void refillsWithTheNeighbours_data();
    void refillsWithTheNeighbours();
    void zeroKilohertz();
    void doubleClickWithoutLinkOnlySetsTheLabel();
    void confirmationOfTheTuningLeavesTheList_data();
    void confirmationOfTheTuningLeavesTheList();
    void reportsWaitWhileThePointerIsAtWork();
    void doubleClickReachesTheRowUnderThePointer();

private:
    int rowFrequency(int row) const { return m_window->Cell(row, 1).toInt(); }
    int firstRowOn(int kHz) const
    {
        for (int row = 0; row < m_window->ListCount(); ++row) {
            if (rowFrequency(row) == kHz)
                return row;
        }
        return -1;
    }
    QPoint cellCentre(int row) const
    {
        return m_window->Listbox1()->visualRect(m_window->listModel()->index(row, 1)).center();
    }

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
    EIBIWIndow* m_window = nullptr;
};

void CivFollowingTest::init()
{
    m_platform = std::make_unique<TestPlatform>();
    QFile file(m_platform->folders.documents + QStringLiteral("/sked.csv.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(followingSchedule());
    file.close();

    m_app = std::make_unique<App>(m_platform->services());
    m_app->prefs() = Preferences::defaults();
    m_app->prefs().radioInterfaceType = QStringLiteral("None");
    m_window = m_app->mainWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The timers would tick the clock; the tests drive the window themselves.
    m_window->Timer1()->stop();
    QCOMPARE(m_window->ListCount(), 206);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("No radio"));
}

void CivFollowingTest::cleanup()
{
    m_app.reset();
    m_platform.reset();
}

void CivFollowingTest::scrollsToTheFirstRowAtOrAboveTheFrequency()
{
    m_window->NewFreqFromSdr(9650.05);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9650.05 kHz"));
    QCOMPARE(m_window->lastSetKHz(), 9650);
    QVERIFY(m_window->followsRadio());
    QCOMPARE(m_window->ScrollPosition(), 102);
    QCOMPARE(rowFrequency(102), 9650);
    QCOMPARE(m_window->ListCount(), 206);

    // 9649.4 rounds to 9649: the row on 9649 kHz.
    m_window->NewFreqFromSdr(9649.4);
    QCOMPARE(m_window->ScrollPosition(), 101);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9649.4 kHz"));
}

void CivFollowingTest::sameFrequencyAgainChangesNothing()
{
    m_window->NewFreqFromSdr(9650.05);
    m_window->PushButtonAll()->click();
    m_window->setScrollPosition(0);
    m_window->setListIndex(3);
    m_window->LabelFreq()->setText(QStringLiteral("elsewhere"));

    m_window->NewFreqFromSdr(9650.05);
    m_window->NewFreqFromSdr(9649.6);
    QCOMPARE(m_window->ScrollPosition(), 0);
    QCOMPARE(m_window->ListIndex(), 3);
    QVERIFY(!m_window->followsRadio());
    // The label, though, shows what the radio said last.
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9649.6 kHz"));
}

void CivFollowingTest::fractionOfOneHalfOrMoreActsEveryTime()
{
    m_window->NewFreqFromSdr(9649.7);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9649.7 kHz"));
    QCOMPARE(m_window->lastSetKHz(), 9649);
    QCOMPARE(m_window->ScrollPosition(), 102);

    m_window->PushButtonAll()->click();
    m_window->setScrollPosition(0);
    m_window->NewFreqFromSdr(9649.7);
    QCOMPARE(m_window->ScrollPosition(), 102);
    QVERIFY(m_window->followsRadio());
}

void CivFollowingTest::frequencyAboveEveryRowGoesToTheHighest()
{
    m_window->setScrollPosition(50);
    m_window->NewFreqFromSdr(12000.0);
    QCOMPARE(m_window->ScrollPosition(), 106);
    QCOMPARE(m_window->ListIndex(), 106);
    QCOMPARE(rowFrequency(106), 9700);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("12000 kHz"));
    QCOMPARE(m_window->lastSetKHz(), 12000);
}

void CivFollowingTest::labelShowsTheExactFrequency_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("label");

    QTest::newRow("long wave half") << 77.5 << QStringLiteral("77.5 kHz");
    QTest::newRow("whole") << 6015.0 << QStringLiteral("6015 kHz");
    QTest::newRow("quarter") << 7245.25 << QStringLiteral("7245.25 kHz");
    QTest::newRow("zeros after the point") << 9410.000 << QStringLiteral("9410 kHz");
    QTest::newRow("one hertz") << 6004.001 << QStringLiteral("6004.001 kHz");
    QTest::newRow("half up") << 9649.5 << QStringLiteral("9649.5 kHz");
    // The CI-V digits add up in floating point: 00 50 01 06 00 gives a hair under 6015, and
    // 50 00 65 09 00 a hair over 9650.05.
    QTest::newRow("a hair under") << 6014.999999999999 << QStringLiteral("6015 kHz");
    QTest::newRow("a hair over") << 9650.050000000001 << QStringLiteral("9650.05 kHz");
    QTest::newRow("2 GHz") << 2000000.0 << QStringLiteral("2000000 kHz");
}

void CivFollowingTest::labelShowsTheExactFrequency()
{
    QFETCH(double, kHz);
    QFETCH(QString, label);

    m_window->NewFreqFromSdr(kHz);
    QCOMPARE(m_window->LabelFreq()->text(), label);
}

void CivFollowingTest::followsTheNearestEntryInTheOrderShown_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("report");
    QTest::addColumn<int>("nearest");
    const int station = ScheduleListModel::StationColumn;
    // By station downwards "Station 205" (9700 kHz) is the first row at or above 9650 kHz.
    QTest::newRow("by station, 9650") << station << 9650.05 << 9650;
    QTest::newRow("by station, nothing within half a kHz") << station << 9690.0 << 9700;
    QTest::newRow("by frequency, 9651")
        << int(ScheduleListModel::FrequencyColumn) << 9651.4 << 9651;
}

// Sorted by another column, the list goes to the row of the entry nearest the radio's frequency
// (the first of that frequency in the order shown) and selects it; a refilled list stays sorted.
void CivFollowingTest::followsTheNearestEntryInTheOrderShown()
{
    QFETCH(int, column);
    QFETCH(double, report);
    m_window->Listbox1()->sortByColumn(column, Qt::DescendingOrder);
    m_window->setScrollPosition(20);
    m_window->NewFreqFromSdr(report);

    const int row = m_window->ListIndex();
    QVERIFY(row >= 0);
    QCOMPARE(row, firstRowOn(rowFrequency(row)));
    QTEST(rowFrequency(row), "nearest");
    QCOMPARE(m_window->ScrollPosition(),
             qMin(row, m_window->Listbox1()->verticalScrollBar()->maximum()));
    QCOMPARE(m_window->ListCount(), 206);

    m_app->prefs().prefsScrollEntriesWhenRadioTuned = false;
    m_window->NewFreqFromSdr(9649.0);
    QList<int> refilled;
    for (int r = 0; r < m_window->ListCount(); ++r)
        refilled.append(rowFrequency(r));
    QCOMPARE(refilled, (QList<int>{9650, 9650, 9649, 9648})); // Station 103 to 100
}

void CivFollowingTest::refillsWithTheNeighbours_data()
{
    QTest::addColumn<bool>("onNow");
    QTest::addColumn<QList<int>>("frequencies");
    QTest::addColumn<QList<bool>>("bold");
    QTest::newRow("all") << false << QList<int>{9649, 9650, 9650, 9651}
                         << QList<bool>{false, true, true, false};
    QTest::newRow("on now") << true << QList<int>{9650, 9650} << QList<bool>{true, true};
}

void CivFollowingTest::refillsWithTheNeighbours()
{
    QFETCH(bool, onNow);
    QFETCH(QList<int>, frequencies);
    QFETCH(QList<bool>, bold);

    m_app->prefs().prefsScrollEntriesWhenRadioTuned = false;
    m_window->PushButtonOnNow()->setChecked(onNow);
    m_window->NewFreqFromSdr(9650.0);

    QList<int> listed;
    QList<bool> marked;
    for (int row = 0; row < m_window->ListCount(); ++row) {
        listed.append(rowFrequency(row));
        marked.append(m_window->listModel()->rows().at(row).bold);
    }
    QCOMPARE(listed, frequencies);
    QCOMPARE(marked, bold);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz"));
    QVERIFY(m_window->followsRadio());

    // Pressing "Update" gives the minute refresh back.
    m_window->PushButtonAll()->click();
    QVERIFY(!m_window->followsRadio());
}

void CivFollowingTest::zeroKilohertz()
{
    m_window->NewFreqFromSdr(9650.0);
    m_window->NewFreqFromSdr(0.0);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("0 kHz"));
    QCOMPARE(m_window->ScrollPosition(), 0);

    m_app->prefs().prefsScrollEntriesWhenRadioTuned = false;
    m_window->NewFreqFromSdr(9650.0);
    m_window->NewFreqFromSdr(0.0);
    QCOMPARE(m_window->ListCount(), 0);
}

void CivFollowingTest::doubleClickWithoutLinkOnlySetsTheLabel()
{
    m_window->setListIndex(-1);
    m_window->Listbox1_DoubleClick();
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("No radio"));

    m_window->setListIndex(102);
    m_window->Listbox1_DoubleClick();
    // The interface type is None: the frequency is shown, and that it went nowhere.
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz (not sent)"));
    QCOMPARE(m_window->lastSetKHz(), 0);
    QVERIFY(!m_window->followsRadio());
    QVERIFY(m_platform->messages.size() <= 1); // the "Using documents directory" notice
}

void CivFollowingTest::confirmationOfTheTuningLeavesTheList_data()
{
    QTest::addColumn<bool>("refill");
    QTest::newRow("scroll") << false;
    QTest::newRow("refill") << true;
}

// The radio confirms the broadcast the list tuned: the list stays as it is, so a second
// double-click in the same place tunes the same broadcast. Another frequency is followed again.
void CivFollowingTest::confirmationOfTheTuningLeavesTheList()
{
    QFETCH(bool, refill);
    m_app->prefs().prefsScrollEntriesWhenRadioTuned = !refill;
    m_window->setScrollPosition(95);
    m_window->setListIndex(103); // the second broadcast on 9650 kHz
    m_window->Listbox1_DoubleClick();
    m_window->NewFreqFromSdr(9650.05);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9650.05 kHz"));
    QCOMPARE(m_window->lastSetKHz(), 9650);
    QCOMPARE(m_window->ListCount(), 206);
    QCOMPARE(m_window->ScrollPosition(), 95);
    QCOMPARE(m_window->ListIndex(), 103);

    m_window->NewFreqFromSdr(9700.0);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9700 kHz"));
    if (refill)
        QCOMPARE(m_window->ListCount(), 100);
    else
        QCOMPARE(m_window->ScrollPosition(), 106);
}

// While a button is down on the list or a click may still become a double-click, the list does
// not move; then it follows the latest report.
void CivFollowingTest::reportsWaitWhileThePointerIsAtWork()
{
    QWidget* viewport = m_window->Listbox1()->viewport();
    const QPoint cell = cellCentre(3);
    QTest::mousePress(viewport, Qt::LeftButton, {}, cell);
    m_window->NewFreqFromSdr(9650.05);
    m_window->NewFreqFromSdr(9700.0);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QCOMPARE(m_window->ScrollPosition(), 0);
    QCOMPARE(m_window->ListIndex(), 3);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("No radio"));

    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell);
    m_window->NewFreqFromSdr(9652.0);
    QCOMPARE(m_window->ScrollPosition(), 0);
    QTRY_COMPARE(m_window->ScrollPosition(), 105);
    QCOMPARE(m_window->ListIndex(), 105);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9652 kHz"));
}

// A radio whose frequency changes between the two clicks of a double-click: the broadcast
// double-clicked is tuned, and what the radio said before the tuning no longer moves the list.
void CivFollowingTest::doubleClickReachesTheRowUnderThePointer()
{
    QSignalSpy tuned(m_window, &EIBIWIndow::tuneRequested);
    QWidget* viewport = m_window->Listbox1()->viewport();
    m_window->setScrollPosition(100);
    const QPoint cell = cellCentre(103);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell);
    m_window->NewFreqFromSdr(5000.0);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell);
    QCOMPARE(tuned.size(), 1);
    QCOMPARE(tuned.at(0).at(0).toDouble(), 9650.0);

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QCOMPARE(m_window->ScrollPosition(), 100);
    QCOMPARE(m_window->ListIndex(), 103);
}

QTEST_MAIN(CivFollowingTest)
#include "tst_civ_following.moc"

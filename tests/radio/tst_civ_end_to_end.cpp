/*
 * Runs the whole application against test_civ_radio_sim, with SimulatedRadio joining the two
 * through a socat pty pair. init gives each test a fresh SimulatedRadio. start() launches the
 * simulator with the test's arguments, builds a TestPlatform whose only serial port is the near
 * end, creates App with Icom preferences plus optional adjustments, configures the link and shows
 * the main window. Each test then acts on the window and checks both sides: the frames the
 * simulator printed, as spaced uppercase hex, and the window's label, list and timers. cleanup
 * destroys the objects in the reverse order of their dependencies.
 */
#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/IcomLink.h"
#include "radio/RadioControl.h"
#include "radio/SdrDxLink.h"
#include "radio/SerialLine.h"
#include "tests/radio/SimulatedRadio.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListView.h"

#include <QLabel>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The application against a simulated Icom receiver on a real serial line: App and EIBIWIndow on
// the near end of a socat pty pair, test_civ_radio_sim on the far end.
class CivEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void readRequestGoesOutOnceASecond();
    void reportedFrequencyScrollsTheList();
    void reportSplitOverManyReadsRefillsTheList();
    void doubleClickTunesTheRadio();
    void tuningSetsTheModeFirst_data();
    void tuningSetsTheModeFirst();
    void refusedTuneGivesTheLabelBackToTheRadio();
    void fiveBytesAndControlCharactersCrossUnchanged();
    void windowKeepsWorkingWhenTheLineGoesAway();

private:
    // Starts the simulator on the far end and the application on the near end.
    void start(const QStringList& simArguments,
               const std::function<void(Preferences&)>& adjust = {});
    // Frames the simulator received so far.
    QStringList received() const { return m_radio->received(); }
    int countReceived(const QString& frame) const { return m_radio->countReceived(frame); }

    std::unique_ptr<SimulatedRadio> m_radio;
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
    EIBIWIndow* m_window = nullptr;
};

void CivEndToEndTest::init()
{
    m_radio = std::make_unique<SimulatedRadio>();
}

void CivEndToEndTest::cleanup()
{
    // The application closes its port and stops its timers before socat and the simulator go away.
    // The platform goes last because App was built from its services.
    m_app.reset();
    m_radio.reset();
    m_platform.reset();
}

void CivEndToEndTest::start(const QStringList& simArguments,
                            const std::function<void(Preferences&)>& adjust)
{
    // ORBELLE_BIN_DIR points the test at the simulator binary built alongside it.
    QVERIFY2(m_radio->start(QStringLiteral(ORBELLE_BIN_DIR "/test_civ_radio_sim"), simArguments),
             qPrintable(m_radio->error()));

    m_platform = std::make_unique<TestPlatform>();
    // The near pty is the only port the platform lists, and the same path is set as the port to
    // open.
    m_platform->serialPorts = {m_radio->nearPath()};
    m_app = std::make_unique<App>(m_platform->services());
    m_app->redColor = QColor(0xFF, 0, 0);
    m_app->blueColor = QColor(0, 0, 0xFF);
    Preferences& prefs = m_app->prefs();
    prefs = Preferences::defaults();
    prefs.radioInterfaceType = QStringLiteral("Icom");
    prefs.ourSerialPortName = m_radio->nearPath();
    if (adjust)
        adjust(prefs);
    m_app->ConfigInterface();
    // ConfigInterface is called twice; the check that follows requires the port to be open
    // afterwards.
    m_app->ConfigInterface();
    QVERIFY(m_app->radio().serialLine().port() && m_app->radio().serialLine().port()->isOpen());
    m_window = m_app->mainWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // More than 1000 rows means the schedule has loaded; later tests search it for 9650 and 13117.
    QVERIFY(m_window->ListCount() > 1000);
}

void CivEndToEndTest::readRequestGoesOutOnceASecond()
{
    start({QStringLiteral("--khz"), QStringLiteral("9650")});
    // The window refreshes once a second, the link sends a read request once a second and reads
    // the line every 100 ms.
    QCOMPARE(m_window->Timer1()->interval(), 1000);
    QCOMPARE(m_app->radio().linkAs<IcomLink>()->pollTimer()->interval(), 1000);
    QCOMPARE(m_app->radio().linkAs<IcomLink>()->readTimer()->interval(), 100);

    // One request per tick of the one-second timer (give or take the one on its way when
    // counting starts), and nothing else on the line.
    const QString request = QStringLiteral("FE FE 04 EA 03 FD");
    // The spy counts poll ticks from this point on; `before` leaves out any requests the simulator
    // received before the spy existed.
    QSignalSpy ticks(m_app->radio().linkAs<IcomLink>()->pollTimer(), &QTimer::timeout);
    const int before = countReceived(request);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 4, 15000);
    const int ticked = static_cast<int>(ticks.size());
    QTRY_VERIFY_WITH_TIMEOUT(countReceived(request) - before >= ticked - 1, 5000);
    // ticks.size() is read again here, so ticks that arrived while waiting also count toward the
    // upper bound.
    QVERIFY(countReceived(request) - before <= ticks.size() + 1);
    // Every frame the simulator got is a read request: without user action the link sends no set
    // or mode frames.
    QCOMPARE(received().size(), countReceived(request));
}

void CivEndToEndTest::reportedFrequencyScrollsTheList()
{
    start({QStringLiteral("--khz"), QStringLiteral("9650")});
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz"), 10000);
    QCOMPARE(m_window->lastSetKHz(), 9650);
    QVERIFY(m_window->followsRadio());

    int firstAt9650 = -1;
    for (int row = 0; row < m_window->ListCount() && firstAt9650 < 0; ++row) {
        // Column 1 holds the frequency in kHz; the first row at or above 9650 is the row the list
        // should scroll to.
        if (m_window->Cell(row, 1).toDouble() >= 9650)
            firstAt9650 = row;
    }
    // Above 0, so the list had to move away from its first row for the next check to mean
    // anything.
    QVERIFY(firstAt9650 > 0);
    QCOMPARE(m_window->ScrollPosition(), firstAt9650);
    QCOMPARE(m_window->Cell(m_window->ScrollPosition(), 1), QStringLiteral("9650"));
}

void CivEndToEndTest::reportSplitOverManyReadsRefillsTheList()
{
    // --split makes the simulator send each 11-byte reply one byte every 20 ms, which spreads the
    // reply across several 100 ms reads. With scroll-on-tune off, the list is filtered down
    // instead of scrolled.
    start({QStringLiteral("--khz"), QStringLiteral("9650"), QStringLiteral("--split")},
          [](Preferences& prefs) { prefs.prefsScrollEntriesWhenRadioTuned = false; });
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz"), 10000);

    int expected = 0;
    // Counts the schedule entries within 1 kHz of the reported frequency; the filtered list must
    // hold exactly these.
    for (int f : m_window->schedule().freqArray)
        expected += (f >= 9649 && f <= 9651) ? 1 : 0;
    QVERIFY(expected > 0);
    QCOMPARE(m_window->ListCount(), expected);
    for (int row = 0; row < m_window->ListCount(); ++row) {
        const int kHz = m_window->Cell(row, 1).toInt();
        QVERIFY2(kHz >= 9649 && kHz <= 9651, qPrintable(m_window->Cell(row, 1)));
    }
}

void CivEndToEndTest::doubleClickTunesTheRadio()
{
    start({QStringLiteral("--khz"), QStringLiteral("9650")});
    QTRY_COMPARE_WITH_TIMEOUT(m_window->lastSetKHz(), 9650, 10000);

    // 13117 kHz goes on the line as 49 70 11 13: XON and XOFF among the data bytes.
    int row = -1;
    for (int r = 0; r < m_window->ListCount() && row < 0; ++r) {
        if (m_window->Cell(r, 1) == QStringLiteral("13117"))
            row = r;
    }
    QVERIFY(row >= 0);
    // The row is scrolled into view so that visualRect gives a rectangle the mouse can hit.
    m_window->setScrollPosition(row);
    ScheduleListView* list = m_window->Listbox1();
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QVERIFY(cell.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_window->ListIndex(), row);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("13117 kHz"));

    // 13117 kHz is 13 117 000 Hz, which gives the pairs 00 70 11 13 in the default 4-byte form.
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("FE FE 04 EA 05 00 70 11 13 FD")), 1,
                              10000);
    // The next answer reports the new frequency, and the list follows it.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->lastSetKHz(), 13117, 10000);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("13117 kHz"));
    QCOMPARE(m_window->Cell(m_window->ScrollPosition(), 1), QStringLiteral("13117"));
}

void CivEndToEndTest::tuningSetsTheModeFirst_data()
{
    QTest::addColumn<BroadcastMode>("mode");
    QTest::addColumn<bool>("setModeWhenTuning");
    QTest::addColumn<QString>("radioMode"); // empty: no mode was set
    QTest::newRow("AM") << BroadcastMode::AM << true << "AM";
    QTest::newRow("USB") << BroadcastMode::USB << true << "USB";
    QTest::newRow("LSB") << BroadcastMode::LSB << true << "LSB";
    QTest::newRow("DRM leaves the mode") << BroadcastMode::DRM << true << "";
    QTest::newRow("Set Mode When Tuning off") << BroadcastMode::AM << false << "";
}

void CivEndToEndTest::tuningSetsTheModeFirst()
{
    QFETCH(BroadcastMode, mode);
    QFETCH(bool, setModeWhenTuning);
    QFETCH(QString, radioMode);

    start({QStringLiteral("--khz"), QStringLiteral("9650")},
          [&](Preferences& prefs) { prefs.setModeWhenTuning = setModeWhenTuning; });
    // 6010 kHz gives the data bytes 00 00 01 06, which is the tune frame waited for below.
    m_window->SetRadioFreq(6010, mode);
    const QString tune = QStringLiteral("FE FE 04 EA 05 00 00 01 06 FD");
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(tune), 1, 10000);
    const QStringList frames = received();
    // Set-mode frames are the ones with command 06 addressed to radio 04.
    const auto modeFrames = frames.filter(QStringLiteral("FE FE 04 EA 06 "));
    if (radioMode.isEmpty()) {
        QVERIFY2(modeFrames.isEmpty(), qPrintable(modeFrames.join(", ")));
    } else {
        QCOMPARE(modeFrames.size(), 1);
        // The mode frame must reach the radio before the frequency frame.
        QVERIFY(frames.indexOf(modeFrames.first()) < frames.indexOf(tune));
        // The simulator prints "mode <name>" after accepting a set-mode frame; mode() reports the
        // last name it printed.
        QTRY_COMPARE_WITH_TIMEOUT(m_radio->mode(), radioMode, 10000);
    }
    const bool drmNote = mode == BroadcastMode::DRM && setModeWhenTuning;
    // A log line about the DRM decoder is expected only when DRM was asked for with mode setting
    // on, the case in which no mode frame is sent.
    QCOMPARE(!m_platform->logLines.filter(QStringLiteral("DRM decoder")).isEmpty(), drmNote);
    QVERIFY(m_platform->messages.isEmpty());
}

void CivEndToEndTest::refusedTuneGivesTheLabelBackToTheRadio()
{
    // With --refuse the simulator answers each set request with NG and stays at 9650 kHz.
    start({QStringLiteral("--khz"), QStringLiteral("9650"), QStringLiteral("--refuse")});
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz"), 10000);

    int row = -1;
    for (int r = 0; r < m_window->ListCount() && row < 0; ++r) {
        if (m_window->Cell(r, 1) == QStringLiteral("13117"))
            row = r;
    }
    QVERIFY(row >= 0);
    m_window->setListIndex(row);
    // The double-click handler is called directly, without mouse events, since the handler is what
    // this test is about.
    m_window->Listbox1_DoubleClick();
    // The label first shows the requested frequency; the next report from the radio puts 9650
    // back.
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("13117 kHz"));
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("FE FE 04 EA 05 00 70 11 13 FD")), 1,
                              10000);
    // The radio stayed where it was, and the label says so again.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz"), 10000);
}

void CivEndToEndTest::fiveBytesAndControlCharactersCrossUnchanged()
{
    // Address 0x0A is LF. The radio reports 00 00 11 13 00 (XON, XOFF), which reads as 13110 kHz;
    // a line translating LF or swallowing XON and XOFF anywhere would give another frequency or
    // none.
    start({QStringLiteral("--address"), QStringLiteral("0A"), QStringLiteral("--data"),
           QStringLiteral("0000111300")},
          [](Preferences& prefs) {
              // The interface type is spelled in lower case here; the frames checked below show
              // that it still selects the Icom link.
              prefs.radioInterfaceType = QStringLiteral("icom");
              prefs.civAddress = 0x0A;
              // With five bytes, 15770 kHz goes out as 00 00 77 15 00, the frame waited for below.
              prefs.civBytes = 5;
          });
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("13110 kHz"), 10000);

    m_window->SetRadioFreq(15770);
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("FE FE 0A EA 05 00 00 77 15 00 FD")), 1,
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("15770 kHz"), 10000);
    // Read requests to address 0A keep coming both before and after the tune.
    QVERIFY(countReceived(QStringLiteral("FE FE 0A EA 03 FD")) >= 2);
}

void CivEndToEndTest::windowKeepsWorkingWhenTheLineGoesAway()
{
    start({QStringLiteral("--khz"), QStringLiteral("9650")});
    QTRY_COMPARE_WITH_TIMEOUT(m_window->lastSetKHz(), 9650, 10000);
    QSerialPort* port = m_app->radio().serialLine().port();
    QSignalSpy errors(port, &QSerialPort::errorOccurred);

    // Killing socat removes both pseudo terminals, and the application's port must notice and
    // close.
    m_radio->cutLine();
    QTRY_VERIFY_WITH_TIMEOUT(!port->isOpen(), 10000);

    // The timers go on, the link does nothing and says nothing, the window still follows reports
    // and takes double-clicks.
    QSignalSpy ticks(m_window->Timer1(), &QTimer::timeout);
    QSignalSpy fastTicks(m_app->radio().linkAs<IcomLink>()->readTimer(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, 10000);
    // Two one-second ticks take at least a second, long enough for ten or more 100 ms read ticks.
    QVERIFY(fastTicks.size() >= 10);
    QVERIFY(m_window->Timer1()->isActive() &&
            m_app->radio().linkAs<IcomLink>()->readTimer()->isActive() &&
            m_app->radio().linkAs<IcomLink>()->pollTimer()->isActive());
    // Fewer than 20 errors: the closed port is not reporting a fresh error on every tick.
    QVERIFY2(errors.size() < 20, qPrintable(QString::number(errors.size()) + " errors"));
    QVERIFY(m_platform->messages.isEmpty());
    QVERIFY(!port->isOpen());

    // A frequency fed in as if it came from the SDR link still updates the label with the line
    // gone.
    m_window->NewFreqFromSdr(6090.5);
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("6090.5 kHz"));
    m_window->setListIndex(m_window->ScrollPosition());
    m_window->Listbox1_DoubleClick();
    // The port is closed: the label says the frequency did not reach the radio.
    QCOMPARE(m_window->LabelFreq()->text(),
             m_window->Cell(m_window->ScrollPosition(), 1) + QStringLiteral(" kHz (not sent)"));
    QVERIFY(m_platform->messages.isEmpty());
}

QTEST_MAIN(CivEndToEndTest)
#include "tst_civ_end_to_end.moc"

/*
 * End-to-end checks of the Generic radio link. A SimulatedRadio process sits on the far end of a
 * pseudo-terminal pair and records each command it receives, while the full App and its main
 * window run on the near end. start() launches the simulator, stores Kenwood-style Generic
 * preferences through a TestPlatform, opens the App and its main window, and waits until the
 * schedule list is filled. Each test then drives the window, the link or the preferences, and
 * waits on what the simulator received or on what the window shows. cleanup destroys the App
 * first, then the simulator, then the platform whose services the App was built with.
 */
#include "app/App.h"
#include "diagnostics/SerialDebugWindow.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/GenericLink.h"
#include "radio/IcomLink.h"
#include "radio/RadioControl.h"
#include "radio/SdrDxLink.h"
#include "radio/SerialLine.h"
#include "tests/radio/SimulatedRadio.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QLabel>
#include <QProcess>
#include <QSerialPort>
#include <QTextEdit>
#include <QtTest>

// The application against a simulated Kenwood-style receiver, driven only by the Generic command
// settings: App and EIBIWIndow on the near end of a socat pty pair, test_generic_radio_sim on the
// far end.
class GenericLinkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fresh simulator for each test; start() must run before any check uses it.
    void init();
    void cleanup();

    void openCommandGoesOutTwiceAtStart();
    void listFollowsTheRadio();
    void doubleClickTunesTheRadio();
    void noPollWithoutPollCommand();
    void tuningSetsTheModeFirst_data();
    void tuningSetsTheModeFirst();
    void closeCommandAtQuit_data();
    void closeCommandAtQuit();
    void receivedBytesInSerialDebugLog_data();
    void receivedBytesInSerialDebugLog();

private:
    // The simulator on the far end, then the application started with these preferences.
    void start(const std::function<void(Preferences&)>& adjust = {});
    // Commands the simulator received so far.
    QStringList received() const { return m_radio->received(); }
    int countReceived(const QString& command) const { return m_radio->countReceived(command); }

    // The far end; its record of received commands is what most checks compare against.
    std::unique_ptr<SimulatedRadio> m_radio;
    // Supplies the port list and the stored preferences the App reads; it must outlive m_app.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
    // Set by start() and null until then.
    EIBIWIndow* m_window = nullptr;
};

void GenericLinkTest::init()
{
    m_radio = std::make_unique<SimulatedRadio>();
}

void GenericLinkTest::cleanup()
{
    m_app.reset();
    m_radio.reset();
    m_platform.reset();
}

void GenericLinkTest::start(const std::function<void(Preferences&)>& adjust)
{
    // The simulator starts on 9650 kHz, which listFollowsTheRadio and doubleClickTunesTheRadio
    // expect to see first.
    QVERIFY2(m_radio->start(QStringLiteral(ORBELLE_BIN_DIR "/test_generic_radio_sim"),
                            {QStringLiteral("--khz"), QStringLiteral("9650")}),
             qPrintable(m_radio->error()));

    // The Kenwood-style settings of the user guide, stored as the user left them.
    Preferences prefs = Preferences::defaults();
    prefs.radioInterfaceType = QStringLiteral("Generic");
    prefs.ourSerialPortName = m_radio->nearPath();
    prefs.genericOpenCmd = QStringLiteral("PS1;");
    prefs.genericCloseCmd = QStringLiteral("PS0;");
    prefs.genericPollCmd = QStringLiteral("FA;");
    prefs.genericTrigger = QStringLiteral("FA");
    prefs.genericRecSuffix = QStringLiteral(";");
    // Replies carry Hz, and 0.001 turns them into kHz: 9650000 becomes 9650.
    prefs.genericFreqMult = 0.001;
    prefs.genericSetFreqCmd = QStringLiteral("FA0");
    prefs.genericFormat = QStringLiteral("d");
    // Outgoing numbers are kHz times 1000 in ten-digit "d" form, so 9420 kHz is sent as
    // "0009420000".
    prefs.genericSetMult = 1000;
    prefs.genericSuffix = QStringLiteral(";");
    // adjust runs last, so a test can override any of the settings above.
    if (adjust)
        adjust(prefs);

    m_platform = std::make_unique<TestPlatform>();
    // The near path has to be listed; the radio link tests show that an unlisted port is never
    // opened.
    m_platform->serialPorts = {m_radio->nearPath()};
    // Stored before the App is built, so that Event_Open finds the Generic type already set, as
    // the check after it confirms.
    QVERIFY(m_platform->storePreferences(prefs));

    m_app = std::make_unique<App>(m_platform->services());
    m_app->Event_Open();
    QCOMPARE(m_app->prefs().radioInterfaceType, QStringLiteral("Generic"));
    QVERIFY(m_app->radio().serialLine().port() && m_app->radio().serialLine().port()->isOpen());
    m_window = m_app->openMainWindow();
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // More than 1000 rows shows the schedule has loaded, so there are rows for the frequency
    // lookups to land on.
    QVERIFY(m_window->ListCount() > 1000);
}

void GenericLinkTest::openCommandGoesOutTwiceAtStart()
{
    start();
    // The port is opened, closed and opened again; each opening gets the open command.
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("PS1;")), 2, 10000);
    // The open command is the very first thing the radio receives, ahead of any poll.
    QCOMPARE(received().first(), QStringLiteral("PS1;"));
}

void GenericLinkTest::listFollowsTheRadio()
{
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("9650 kHz"), 10000);
    QCOMPARE(m_window->lastSetKHz(), 9650);
    QVERIFY(m_window->followsRadio());
    // Column 1 holds the frequency, and the row at the scroll position is the one the list moved
    // to.
    QCOMPARE(m_window->Cell(m_window->ScrollPosition(), 1), QStringLiteral("9650"));
    QVERIFY(countReceived(QStringLiteral("FA;")) >= 1);

    // The listener turns the radio's dial; the list follows within a poll or two.
    m_radio->command("khz 6000");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->LabelFreq()->text(), QStringLiteral("6000 kHz"), 10000);
    QCOMPARE(m_window->lastSetKHz(), 6000);
    // The list scrolls to the first row at or above 6000 kHz: that row is at least 6000, and the
    // row above it, if there is one, is below 6000.
    const int top = m_window->ScrollPosition();
    QVERIFY(m_window->Cell(top, 1).toInt() >= 6000);
    QVERIFY(top == 0 || m_window->Cell(top - 1, 1).toInt() < 6000);
}

void GenericLinkTest::doubleClickTunesTheRadio()
{
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->lastSetKHz(), 9650, 10000);

    // A linear search that stops at the first row showing 9420 kHz.
    int row = -1;
    for (int r = 0; r < m_window->ListCount() && row < 0; ++r) {
        if (m_window->Cell(r, 1) == QStringLiteral("9420"))
            row = r;
    }
    QVERIFY(row >= 0);
    m_window->setScrollPosition(row);
    ScheduleListView* list = m_window->Listbox1();
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QVERIFY(cell.isValid());
    // A single click first, then the double click, both on the frequency cell of that row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    // The label changes at once, before the radio has answered.
    QCOMPARE(m_window->LabelFreq()->text(), QStringLiteral("9420 kHz"));

    // "FA0" + "0009420000" + ";": the eleven digits the radio expects.
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("FA00009420000;")), 1, 10000);
    // The radio now reports the new frequency, and the list follows it.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->lastSetKHz(), 9420, 10000);
    QCOMPARE(m_window->Cell(m_window->ScrollPosition(), 1), QStringLiteral("9420"));
}

// Each row gives the broadcast mode to tune with, whether mode setting is on, the AM command, the
// mode command the radio should receive (with the ";" suffix), and the mode the simulator should
// then report.
void GenericLinkTest::tuningSetsTheModeFirst_data()
{
    QTest::addColumn<BroadcastMode>("mode");
    QTest::addColumn<bool>("setModeWhenTuning");
    QTest::addColumn<QString>("amCmd");
    QTest::addColumn<QString>("sent"); // the mode command, empty for none
    QTest::addColumn<QString>("radioMode");
    QTest::newRow("AM") << BroadcastMode::AM << true << "MD5"
                        << "MD5;"
                        << "AM";
    QTest::newRow("USB") << BroadcastMode::USB << true << "MD5"
                         << "MD2;"
                         << "USB";
    QTest::newRow("LSB") << BroadcastMode::LSB << true << "MD5"
                         << "MD1;"
                         << "LSB";
    QTest::newRow("DRM leaves the mode") << BroadcastMode::DRM << true << "MD5"
                                         << ""
                                         << "";
    QTest::newRow("no AM Cmd: none sent") << BroadcastMode::AM << true << ""
                                          << ""
                                          << "";
    QTest::newRow("Set Mode When Tuning off") << BroadcastMode::AM << false << "MD5"
                                              << ""
                                              << "";
}

void GenericLinkTest::tuningSetsTheModeFirst()
{
    QFETCH(BroadcastMode, mode);
    QFETCH(bool, setModeWhenTuning);
    QFETCH(QString, amCmd);
    QFETCH(QString, sent);
    QFETCH(QString, radioMode);

    start();
    // The Kenwood-style preset's mode commands; the link reads the settings at every use.
    Preferences& prefs = m_app->prefs();
    prefs.genericAmCmd = amCmd;
    prefs.genericUsbCmd = QStringLiteral("MD2");
    prefs.genericLsbCmd = QStringLiteral("MD1");
    prefs.setModeWhenTuning = setModeWhenTuning;
    // 6010 kHz produces the tune command "FA0" + "0006010000" + ";".
    m_window->SetRadioFreq(6010, mode);
    const QString tune = QStringLiteral("FA00006010000;");
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(tune), 1, 10000);
    const QStringList commands = received();
    // Every command starting with MD is kept, so a mode command sent when none was wanted is
    // caught too.
    const QStringList modeCommands = commands.filter(QRegularExpression(QStringLiteral("^MD")));
    if (sent.isEmpty()) {
        QVERIFY2(modeCommands.isEmpty(), qPrintable(modeCommands.join(", ")));
        // The simulator reports an empty mode as long as no mode command has reached it.
        QCOMPARE(m_radio->mode(), QString());
    } else {
        QCOMPARE(modeCommands, QStringList{sent});
        // The mode command must arrive before the tune command.
        QVERIFY(commands.indexOf(sent) < commands.indexOf(tune));
        QTRY_COMPARE_WITH_TIMEOUT(m_radio->mode(), radioMode, 10000);
    }
}

void GenericLinkTest::noPollWithoutPollCommand()
{
    start([](Preferences& prefs) { prefs.genericPollCmd.clear(); });
    // pollRadio is called directly rather than left to the timer, so the test does not wait for a
    // tick.
    m_app->radio().linkAs<GenericLink>()->pollRadio();
    m_app->radio().linkAs<GenericLink>()->pollRadio();
    // Bytes arrive in order: once the marker is there, any poll would have come before it.
    m_app->radio().serialLine().write("MK;");
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("MK;")), 1, 10000);
    // Only the two open commands and the marker arrived, so neither pollRadio call sent anything.
    QCOMPARE(received(), (QStringList{"PS1;", "PS1;", "MK;"}));
    // No reply was read, so the window never took a frequency from the radio.
    QCOMPARE(m_window->lastSetKHz(), 0);
}

// The test runs once with the Generic link and once after switching the same App to Icom.
void GenericLinkTest::closeCommandAtQuit_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("Generic") << "Generic";
    // The close command goes to the port whatever link uses it.
    QTest::newRow("Icom") << "Icom";
}

void GenericLinkTest::closeCommandAtQuit()
{
    QFETCH(QString, type);
    // The close setting carries escapes; the wait below only needs the "PS0;" command itself to
    // arrive.
    start([](Preferences& prefs) { prefs.genericCloseCmd = QStringLiteral("PS0;\\r\\n"); });
    // Start-up is over once both open commands have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("PS1;")), 2, 10000);
    if (type != QStringLiteral("Generic")) {
        m_app->prefs().radioInterfaceType = type;
        m_app->ConfigInterface();
        m_app->ConfigInterface();
        // After the switch to Icom the same port stays open, so the close command still has
        // somewhere to go.
        QVERIFY(m_app->radio().serialLine().port()->isOpen());
    }

    // Quitting: the close command, then the application is gone without another event.
    m_app->Event_Close();
    m_app.reset();
    // Exactly one close command reaches the simulator.
    QTRY_COMPARE_WITH_TIMEOUT(countReceived(QStringLiteral("PS0;")), 1, 10000);
}

// The reads include an empty one, which must add nothing to the log. In hex mode each byte is
// written as two upper-case digits and a space.
void GenericLinkTest::receivedBytesInSerialDebugLog_data()
{
    QTest::addColumn<bool>("inHex");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QString>("log");

    QTest::newRow("text") << false << QList<QByteArray>{"FA00009650000;", "", "?;"}
                          << "FA00009650000;?;";
    QTest::newRow("hex") << true << QList<QByteArray>{"FA;", "", QByteArray("\r\xff", 2)}
                         << "46 41 3B 0D FF ";
}

void GenericLinkTest::receivedBytesInSerialDebugLog()
{
    QFETCH(bool, inHex);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QString, log);

    // A bare App with no port and no main window; the bytes go in through the link's traffic
    // signal instead of the serial line.
    TestPlatform platform;
    App app(platform.services());
    // The colours are set before the window opens, so the last check can name the colour expected
    // for received bytes.
    app.redColor = QColor(0xFF, 0, 0);
    app.blueColor = QColor(0, 0, 0xFF);
    app.prefs() = Preferences::defaults();
    app.prefs().radioInterfaceType = QStringLiteral("Generic");
    app.prefs().debugInHex = inHex;
    app._SerialDebugWindowItem_Action();
    SerialDebugWindow* window = app.openSerialDebugWindow();
    QTextEdit* text = window->TextArea1();

    for (const QByteArray& bytes : reads)
        Q_EMIT app.radio().traffic(RadioLink::Direction::Received, bytes);
    // flush writes pending text to the text area before the comparison.
    window->flush();
    QCOMPARE(text->toPlainText(), log);
    QTextCursor cursor(text->document());
    cursor.movePosition(QTextCursor::End);
    // The character format at the end of the document holds the colour of the last text written,
    // which should be the blue set above.
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 0, 0xFF));
}

// QTEST_MAIN, not the app-less form, because these tests open real windows.
QTEST_MAIN(GenericLinkTest)
#include "tst_generic_link.moc"

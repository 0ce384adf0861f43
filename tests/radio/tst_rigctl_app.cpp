/*
 * Drives the whole application over a rigctl link and checks what the main window's frequency
 * label and list show. The other end is either a real rigctld process (RigctldProcess) or a
 * scripted FakeRigctlServer. Each test builds a Running fixture, which applies Rigctl preferences
 * and a port, shows the window and configures the radio interface. The link connects, polls and
 * answers on the event loop, so the tests wait with QTRY macros. Tuning goes out through the
 * window, by a double-click or SetRadioFreq, and is read back with ask or the fake server's
 * recorded lines; knob turns travel the other way into the label and list. The last test instead
 * stores preferences first and opens the window through Event_Open, so the label is checked before
 * any wait.
 */
#include "FakeRigctlServer.h"
#include "RigctldProcess.h"
#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/RadioControl.h"
#include "radio/RigctlLink.h"
#include "tests/support/TestPlatform.h"
#include "view/ScheduleListModel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

// The whole application against Hamlib's rigctld with its dummy radio: the list tunes the dummy,
// and another client turning the dummy's knob moves the list.
class RigctlAppTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listAndDummyRadioFollowEachOther();
    void switchingTypeClosesTheConnection();
    void labelSaysWhatTheLinkIsDoing();
    void refusedTuneGivesTheLabelBackToTheRadio();
    void rigctldSetsTheModeFirst_data();
    void rigctldSetsTheModeFirst();
    void gqrxStyleServerSetsTheModeOrRefusesIt_data();
    void gqrxStyleServerSetsTheModeOrRefusesIt();
    void missingServerIsShownFromTheStart_data();
    void missingServerIsShownFromTheStart();
};

namespace {

// Owns one running application per test. platform is declared before app, so it is built first and
// destroyed last, outliving the App that was handed its services.
struct Running {
    explicit Running(quint16 port, bool setModeWhenTuning = true)
    {
        app = std::make_unique<App>(platform.services());
        // Starts from the defaults so no stored settings change what the test sees; only the mode
        // option, the interface type and the port are changed, and the rig host keeps its default.
        app->prefs() = Preferences::defaults();
        app->prefs().setModeWhenTuning = setModeWhenTuning;
        app->prefs().radioInterfaceType = QStringLiteral("Rigctl");
        app->prefs().rigPort = port;
        // The window comes from the app; the fixture keeps only a raw pointer and never deletes
        // it, so it is usable only while app lives.
        window = app->mainWindow();
        window->show();
        // ConfigInterface applies the interface settings to the radio control, which starts
        // connecting. It runs twice here with the same settings, and every test still expects one
        // link whose label starts at "connecting to".
        app->ConfigInterface();
        app->ConfigInterface();
    }

    TestPlatform platform;
    std::unique_ptr<App> app;
    EIBIWIndow* window = nullptr;
};

} // namespace

// Round trip in both directions against rigctld's dummy radio. The list tunes it to a fractional
// frequency, then a second client's F command must move the label and refill the list.
void RigctlAppTest::listAndDummyRadioFollowEachOther()
{
    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    Running r(rigctld.port());
    // The 10 s waits leave room for rigctld to start up and for the first poll on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(r.app->radio().link()->isWorking(), 10000);
    // The dummy starts at 145 MHz; the label follows the first read.
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("145000 kHz"), 10000);

    // A double-click on a fractional frequency tunes exactly that, in whole hertz.
    const ScheduleTable& table = r.window->schedule();
    // freqArray holds the schedule's frequencies in kHz. indexOf gives -1 when no 77.5 kHz entry
    // is loaded, and the QVERIFY turns that into a failure rather than a bad index.
    const int entry = static_cast<int>(table.freqArray.indexOf(77.5));
    QVERIFY(entry >= 0);
    // entryAt maps a list row to its index in the schedule table, so the row showing that entry is
    // searched for; with several matches, the last one wins.
    int row = -1;
    for (int i = 0; i < r.window->ListCount(); ++i) {
        if (r.window->listModel()->entryAt(i) == entry)
            row = i;
    }
    QVERIFY(row >= 0);
    // Created before the double-click, so the report of the tuned frequency cannot be missed.
    QSignalSpy reports(&r.app->radio(), &RadioControl::frequencyReported);
    r.window->setListIndex(row);
    r.window->Listbox1_DoubleClick();
    // The dummy reads back what it was set to: the link's next read reports exactly 77.5 kHz.
    QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty() && reports.last().at(0).toDouble() == 77.5, 10000);

    // Another client turns the knob: the list is refilled with the broadcasts within 1 kHz.
    r.app->prefs().prefsScrollEntriesWhenRadioTuned = false;
    // Asked again until rigctld answers: on a busy machine it may not take a new client at once.
    QTRY_COMPARE_WITH_TIMEOUT(rigctld.ask("F 9650000"), QByteArray("RPRT 0"), 20000);
    // The other client's 9650000 Hz shows as 9650 kHz once the link's next poll reads it.
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("9650 kHz"), 10000);
    QVERIFY(r.window->ListCount() > 0);
    // Every row left in the list must be within 1 kHz of 9650, so 9649 to 9651 kHz pass.
    for (int i = 0; i < r.window->ListCount(); ++i)
        QVERIFY(qAbs(table.freqArray.at(r.window->listModel()->entryAt(i)) - 9650) <= 1);
    // No message reached the platform during the whole exchange.
    QVERIFY(r.platform.messages.isEmpty());
}

// Setting the interface type to None must remove the rigctl link and stop all polling, leaving the
// label at "No radio".
void RigctlAppTest::switchingTypeClosesTheConnection()
{
    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    Running r(rigctld.port());
    QTRY_VERIFY_WITH_TIMEOUT(r.app->radio().link()->isWorking(), 10000);
    QTRY_COMPARE(r.window->LabelFreq()->text(), QStringLiteral("145000 kHz"));

    r.app->prefs().radioInterfaceType = QStringLiteral("None");
    r.app->ConfigInterface();
    // The radio control must no longer hold a rigctl link.
    QVERIFY(!r.app->radio().linkAs<RigctlLink>());
    // Nothing more is polled: no request goes out, no report comes in.
    QSignalSpy traffic(&r.app->radio(), &RadioControl::traffic);
    QSignalSpy reports(&r.app->radio(), &RadioControl::frequencyReported);
    // A second of waiting gives any leftover poll time to show up in either spy.
    QTest::qWait(1000);
    QCOMPARE(traffic.size(), 0);
    QCOMPARE(reports.size(), 0);
    QCOMPARE(r.window->LabelFreq()->text(), QStringLiteral("No radio"));
}

// Follows the label through connecting, reading, losing rigctld and finding it again on the same
// port.
void RigctlAppTest::labelSaysWhatTheLinkIsDoing()
{
    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(rigctld.port());
    Running r(rigctld.port());
    // Compared without waiting: right after the fixture is built the link has not connected yet,
    // so the label names the endpoint it is trying.
    QCOMPARE(r.window->LabelFreq()->text(), QStringLiteral("rigctl: connecting to ") + endpoint);
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("145000 kHz"), 10000);

    // rigctld goes away: the label says so, and the list is left as it is.
    const int top = r.window->ScrollPosition();
    // Kept so the second rigctld listens on the very endpoint the link keeps retrying.
    const quint16 port = rigctld.port();
    rigctld.kill();
    QTRY_VERIFY_WITH_TIMEOUT(r.window->LabelFreq()->text().contains(QStringLiteral("trying again")),
                             10000);
    // "... closed the connection", or, should a retry already have failed, "cannot reach ...".
    QVERIFY2(r.window->LabelFreq()->text().startsWith(QStringLiteral("rigctl: ")) &&
                 r.window->LabelFreq()->text().contains(endpoint),
             qPrintable(r.window->LabelFreq()->text()));

    // Back on the same frequency: the label shows it again, though the list has nothing to do.
    RigctldProcess again;
    QVERIFY2(again.start(port), qPrintable(again.error()));
    // 20 s leaves room for the retry back-off to reach the new process.
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("145000 kHz"), 20000);
    QCOMPARE(r.window->ScrollPosition(), top);
    QVERIFY(r.platform.messages.isEmpty());
}

// A fake server refuses every tune. The label first shows the asked 6015 kHz, then returns to the
// radio's 6004 kHz once the next read comes in.
void RigctlAppTest::refusedTuneGivesTheLabelBackToTheRadio()
{
    FakeRigctlServer server;
    server.hertz = 6004000;
    // Each F command is answered with RPRT -1, a refusal, so the fake stays at 6004000 Hz.
    server.tuneAnswer = "RPRT -1";
    QVERIFY(server.listen());
    Running r(server.port());
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("6004 kHz"), 10000);

    int row = -1;
    // Rows are matched by the text of their frequency column, and the loop stops at the first row
    // that shows 6015.
    for (int i = 0; i < r.window->ListCount() && row < 0; ++i) {
        if (r.window->Cell(i, ScheduleListModel::FrequencyColumn) == QStringLiteral("6015"))
            row = i;
    }
    QVERIFY(row >= 0);
    r.window->setListIndex(row);
    r.window->Listbox1_DoubleClick();
    // Compared at once: the label shows the asked frequency before the server has answered.
    QCOMPARE(r.window->LabelFreq()->text(), QStringLiteral("6015 kHz"));
    // Exactly one F line: the tune is sent once and is not repeated after the refusal.
    QTRY_COMPARE_WITH_TIMEOUT(server.countLines("F 6015000"), 1, 10000);
    // The radio stayed where it was, and the label says so again.
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("6004 kHz"), 10000);
}

void RigctlAppTest::rigctldSetsTheModeFirst_data()
{
    // Each row holds the broadcast mode asked for, whether Set Mode When Tuning is on, and the
    // mode the dummy must report afterwards. DRM, and AM with the option off, both leave it in FM.
    QTest::addColumn<BroadcastMode>("mode");
    QTest::addColumn<bool>("setModeWhenTuning");
    QTest::addColumn<QByteArray>("radioMode"); // the dummy starts in FM
    QTest::newRow("AM") << BroadcastMode::AM << true << QByteArray("AM");
    QTest::newRow("USB") << BroadcastMode::USB << true << QByteArray("USB");
    QTest::newRow("LSB") << BroadcastMode::LSB << true << QByteArray("LSB");
    QTest::newRow("DRM leaves the mode") << BroadcastMode::DRM << true << QByteArray("FM");
    QTest::newRow("Set Mode When Tuning off") << BroadcastMode::AM << false << QByteArray("FM");
}

void RigctlAppTest::rigctldSetsTheModeFirst()
{
    QFETCH(BroadcastMode, mode);
    QFETCH(bool, setModeWhenTuning);
    QFETCH(QByteArray, radioMode);

    RigctldProcess rigctld;
    QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
    Running r(rigctld.port(), setModeWhenTuning);
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("145000 kHz"), 10000);
    // ask is repeated until rigctld answers. The dummy must still be in FM before the tune.
    QTRY_COMPARE_WITH_TIMEOUT(rigctld.ask("m"), QByteArray("FM"), 20000);

    // The mode is read only after 6010000 Hz has arrived, so a mode command sent ahead of the
    // frequency has already landed.
    r.window->SetRadioFreq(6010, mode);
    QTRY_COMPARE_WITH_TIMEOUT(rigctld.ask("f"), QByteArray("6010000"), 10000);
    QCOMPARE(rigctld.ask("m"), radioMode);
    // A log line about the DRM decoder is expected only when DRM is asked for with the option on.
    const bool drmNote = mode == BroadcastMode::DRM && setModeWhenTuning;
    QCOMPARE(!r.platform.logLines.filter(QStringLiteral("DRM decoder")).isEmpty(), drmNote);
    // No log line may say that a command was refused.
    QVERIFY(r.platform.logLines.filter(QStringLiteral("refused")).isEmpty());
    QVERIFY(r.platform.messages.isEmpty());
}

void RigctlAppTest::gqrxStyleServerSetsTheModeOrRefusesIt_data()
{
    // The fake answers the mode command with the row's status. Only RPRT 0 moves it from USB to
    // AM; any other status must leave one "refused mode AM" note carrying that code.
    QTest::addColumn<QByteArray>("modeAnswer");
    QTest::addColumn<QByteArray>("radioMode"); // the server starts in USB
    QTest::addColumn<QString>("note");
    QTest::newRow("RPRT 0") << QByteArray("RPRT 0") << QByteArray("AM") << QString();
    QTest::newRow("RPRT -1") << QByteArray("RPRT -1") << QByteArray("USB")
                             << QStringLiteral("rigctl: the radio refused mode AM (RPRT -1)");
    QTest::newRow("RPRT -11") << QByteArray("RPRT -11") << QByteArray("USB")
                              << QStringLiteral("rigctl: the radio refused mode AM (RPRT -11)");
}

void RigctlAppTest::gqrxStyleServerSetsTheModeOrRefusesIt()
{
    QFETCH(QByteArray, modeAnswer);
    QFETCH(QByteArray, radioMode);
    QFETCH(QString, note);

    FakeRigctlServer server;
    server.hertz = 6004000;
    server.modeAnswer = modeAnswer;
    QVERIFY(server.listen());
    Running r(server.port());
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("6004 kHz"), 10000);

    r.window->SetRadioFreq(6010, BroadcastMode::AM);
    // The frequency goes out after the mode's answer, refused or not.
    QTRY_COMPARE_WITH_TIMEOUT(server.hertz, qint64(6010000), 10000);
    // The M line must precede the F line, and zero overlapping requests shows the F waited for the
    // M's answer.
    const qsizetype modeLine = server.lines.indexOf("M AM 0");
    QVERIFY(modeLine >= 0);
    QVERIFY(modeLine < server.lines.indexOf("F 6010000"));
    QCOMPARE(server.overlappingRequests, 0);
    QCOMPARE(server.mode, radioMode);
    QTRY_COMPARE_WITH_TIMEOUT(r.window->LabelFreq()->text(), QStringLiteral("6010 kHz"), 10000);
    // The link's notes all start with "rigctl: "; among them must be exactly the row's refusal, or
    // none for RPRT 0.
    const QStringList notes = r.platform.logLines.filter(QStringLiteral("rigctl: "));
    QCOMPARE(notes.filter(QStringLiteral("refused")),
             note.isEmpty() ? QStringList() : QStringList{note});
    QVERIFY(r.platform.messages.isEmpty());
}

void RigctlAppTest::missingServerIsShownFromTheStart_data()
{
    // Each row is a host and port the link cannot use: an empty host, port 0, and port 65536, one
    // past the 16-bit range. The label must quote both as stored.
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("label");

    QTest::newRow("no host") << QString() << 4532
                             << QStringLiteral(
                                    "rigctl: no server set (Rig Host \"\", Rig Port 4532)");
    QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << 0
                            << QStringLiteral(
                                   "rigctl: no server set (Rig Host \"127.0.0.1\", Rig Port 0)");
    QTest::newRow("port 65536")
        << QStringLiteral("127.0.0.1") << 65536
        << QStringLiteral("rigctl: no server set (Rig Host \"127.0.0.1\", Rig Port 65536)");
}

void RigctlAppTest::missingServerIsShownFromTheStart()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, label);

    // The settings the application starts with; the link is set up before the window exists.
    TestPlatform platform;
    // Stored before the App exists, so the link is configured from these settings while the
    // application opens.
    Preferences prefs = Preferences::defaults();
    prefs.radioInterfaceType = QStringLiteral("Rigctl");
    prefs.rigHost = host;
    prefs.rigPort = port;
    // If storing fails, the test stops here rather than open with other settings.
    QVERIFY(platform.storePreferences(prefs));
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* window = app.openMainWindow();
    QVERIFY(window && window->isVisible());
    // No QTRY wait: the label must already show the problem when the window first appears.
    QCOMPARE(window->LabelFreq()->text(), label);
}

QTEST_MAIN(RigctlAppTest)
#include "tst_rigctl_app.moc"

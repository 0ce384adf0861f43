// The soak run (make soak): the whole application, offscreen, for SOAK_SECONDS (600 by default)
// in one process, against a simulated Icom receiver on a socat pty pair and SdrDx reports on
// loopback, with the serial debug window open and On Now mode refreshing every simulated minute.
//
// The run alternates the interface type every minute, "Icom" then "SdrDx", set as the
// configuration window's OK does (the setting, then ConfigInterface twice); every second minute
// pair follows in refill mode instead of scroll mode. Every 3 s the radio's frequency changes: the
// simulator's knob while the type is "Icom", the frequency in the reports while it is "SdrDx". The
// clock seam moves one minute per real second. After every third change that was followed,
// Update is pressed, so that On Now's minute refresh, held off by following, runs again.
//
// Half way through every Icom minute the serial leg takes a flood: the interface type becomes
// "Generic" (text shown as it comes), the simulated radio sends floodLineEnds line feeds in one
// burst and then "end of flood", and once the serial debug window shows that text the type goes
// back to "Icom". A heartbeat timer measures the longest pass of the event loop meanwhile.
//
// Fails (exit status 1) when a change is not shown in the frequency label within
// followDeadlineMs, when the resident memory grew by more than maxGrowthKiB from the end of
// start-up to the end, when the serial line could not be set up again, when no minute refresh
// ran at all, or when a flood was not shown within floodDeadlineMs, left the window with more
// lines than it keeps, or held the event loop for longer than maxFloodPassMs.

#include "app/App.h"
#include "app/StartupProbe.h"
#include "diagnostics/SerialDebugWindow.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/IcomLink.h"
#include "radio/RadioControl.h"
#include "radio/SdrDxLink.h"
#include "radio/SerialLine.h"
#include "tests/radio/SocatPtyPair.h"
#include "tests/support/TestPlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace {

constexpr qint64 phaseMs = 60 * 1000;
constexpr int changeEveryMs = 3000;
constexpr int reportEveryMs = 500;
constexpr qint64 followDeadlineMs = 5000;
constexpr qint64 maxGrowthKiB = 10 * 1024;
constexpr int startKHz = 9650;
constexpr qint64 floodAtMs = 30 * 1000; // into each Icom minute
constexpr int floodLineEnds = 600 * 1000;
constexpr qint64 floodDeadlineMs = 60 * 1000;
constexpr qint64 maxFloodPassMs = 5000;
const QString floodEnd = QStringLiteral("end of flood");

qint64 residentKiB()
{
    return StartupProbe::processStatusKiB("VmRSS");
}

QString megabytes(qint64 kiB)
{
    return QString::number(double(kiB) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

void say(const QString& line)
{
    std::fprintf(stdout, "soak: %s\n", qPrintable(line));
    std::fflush(stdout);
}

qint64 seconds(const QElapsedTimer& timer)
{
    return (timer.elapsed() + 500) / 1000;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return probe.localPort();
}

class Soak : public QObject
{
public:
    explicit Soak(qint64 seconds) : m_durationMs(seconds * 1000) {}
    ~Soak() override
    {
        m_app.reset();
        m_radio.kill();
        m_radio.waitForFinished(10000);
    }

    // Sets everything up and starts the run; false (with the reason printed) when it cannot.
    bool start();
    int exitCode() const { return m_exitCode; }

private:
    bool startRadio();
    bool startApplication();
    qint64 phase() const { return m_run.elapsed() / phaseMs; }
    bool isIcomPhase() const { return phase() % 2 == 0; }
    void switchInterface(bool icom);
    void setInterfaceType(const QString& type);
    void startFlood();
    void checkFlood();
    void endFlood(bool shown);
    void turnKnob();
    void checkFollowing();
    void sendReport();
    void readRadioOutput();
    void minuteLog();
    void finish();

    const qint64 m_durationMs;
    int m_exitCode = 0;

    SocatPtyPair m_pty;
    QProcess m_radio;
    QByteArray m_radioOutput;
    bool m_radioReady = false;
    TestPlatform m_platform;
    std::unique_ptr<App> m_app;
    EIBIWIndow* m_window = nullptr;
    QUdpSocket m_sdrDx;
    quint16 m_rxPort = 0;

    QList<int> m_frequencies; // the schedule's frequencies, to turn to
    qsizetype m_next = 0;
    bool m_icom = true;
    int m_reportedKHz = 0; // what the SdrDx reports say, 0 before the first change

    struct Change {
        int kHz;
        bool icom;
        QElapsedTimer since;
    };
    std::optional<Change> m_pending;
    struct Tally {
        int changes = 0, followed = 0, missed = 0;
    };
    Tally m_icomTally, m_sdrDxTally;
    Tally& tally(bool icom) { return icom ? m_icomTally : m_sdrDxTally; }

    QElapsedTimer m_run;
    QTimer m_clock, m_knob, m_reports, m_watch, m_log;
    qint64 m_startKiB = 0, m_peakKiB = 0;
    qint64 m_slowestMs = 0;
    int m_switches = 0, m_updatesPressed = 0, m_updateClicks = 0, m_reportsSent = 0;
    int m_requestsSeen = 0, m_lineFailures = 0;

    bool m_flooding = false;
    qint64 m_floodedPhase = -1;
    QElapsedTimer m_floodSince, m_sinceBeat;
    QTimer m_heartbeat;
    int m_floods = 0, m_floodsMissed = 0, m_mostLines = 0;
    qint64 m_slowestFloodMs = 0, m_slowestPassMs = 0;
};

bool Soak::startRadio()
{
    if (!m_pty.start()) {
        say(QStringLiteral("no serial line: ") + m_pty.error());
        return false;
    }
    m_radio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_radio, &QProcess::readyReadStandardOutput, this, &Soak::readRadioOutput);
    m_radio.start(QStringLiteral(ORBELLE_BIN_DIR "/test_civ_radio_sim"),
                  {QStringLiteral("--port"), m_pty.farPath(), QStringLiteral("--khz"),
                   QString::number(startKHz), QStringLiteral("--knob")});
    if (!m_radio.waitForStarted(10000) ||
        !QTest::qWaitFor([this] { return m_radioReady; }, 10000)) {
        say(QStringLiteral("the simulated radio did not start"));
        return false;
    }
    return true;
}

void Soak::readRadioOutput()
{
    // Only whole lines are looked at and nothing is kept, so the run holds no growing log.
    m_radioOutput += m_radio.readAllStandardOutput();
    qsizetype end;
    while ((end = m_radioOutput.indexOf('\n')) >= 0) {
        const QByteArray line = m_radioOutput.left(end);
        m_radioOutput.remove(0, end + 1);
        if (line == "ready")
            m_radioReady = true;
        else if (line.startsWith("rx ") && line.endsWith(" EA 03 FD"))
            ++m_requestsSeen;
    }
}

bool Soak::startApplication()
{
    m_rxPort = freeUdpPort();
    Preferences prefs = Preferences::defaults();
    prefs.radioInterfaceType = QStringLiteral("Icom");
    prefs.ourSerialPortName = m_pty.nearPath();
    prefs.prefSdrDxUdpRxPort = m_rxPort;
    prefs.prefSdrDxUdpTxPort = freeUdpPort();
    prefs.autoCheckForNewSked = false;
    if (!m_platform.storePreferences(prefs)) {
        say(QStringLiteral("cannot write the preferences file"));
        return false;
    }
    m_platform.serialPorts = {m_pty.nearPath()};

    m_app = std::make_unique<App>(m_platform.services());
    m_app->Event_Open();
    m_window = m_app->openMainWindow();
    if (!m_window || !QTest::qWaitForWindowExposed(m_window)) {
        say(QStringLiteral("the main window did not open"));
        return false;
    }
    QSerialPort* port = m_app->radio().serialLine().port();
    if (!port || !port->isOpen()) {
        say(QStringLiteral("the serial port did not open"));
        return false;
    }
    m_app->_SerialDebugWindowItem_Action();
    m_window->PushButtonOnNow()->click();
    if (!m_window->onNowMode()) {
        say(QStringLiteral("On Now mode did not come on"));
        return false;
    }
    connect(m_window->PushButtonAll(), &QPushButton::clicked, this, [this] { ++m_updateClicks; });

    std::set<int> distinct(m_window->schedule().freqArray.cbegin(),
                           m_window->schedule().freqArray.cend());
    distinct.erase(0);
    // Every seventh frequency of the schedule, low to high: changes of any size.
    qsizetype i = 0;
    for (int kHz : distinct) {
        if (i++ % 7 == 0 && kHz != startKHz)
            m_frequencies.append(kHz);
    }
    if (m_frequencies.size() < 2) {
        say(QStringLiteral("the schedule has too few frequencies"));
        return false;
    }

    // Start-up ends when the radio's first answer is followed.
    const QString first = QString::number(startKHz) + QStringLiteral(" kHz");
    if (!QTest::qWaitFor([this, &first] { return m_window->LabelFreq()->text() == first; },
                         15000)) {
        say(QStringLiteral("the radio's first answer was not followed"));
        return false;
    }
    return true;
}

bool Soak::start()
{
    if (!startRadio() || !startApplication())
        return false;
    if (!m_sdrDx.bind(QHostAddress(QHostAddress::LocalHost), 0)) {
        say(QStringLiteral("no SdrDx sender socket"));
        return false;
    }

    m_startKiB = m_peakKiB = residentKiB();
    say(QStringLiteral("started: %1 entries, %2 frequencies to turn to, RSS %3, %4 s")
            .arg(m_window->schedule().size())
            .arg(m_frequencies.size())
            .arg(megabytes(m_startKiB))
            .arg(m_durationMs / 1000));

    m_run.start();
    m_clock.callOnTimeout(this, [this] { m_platform.now = m_platform.now.addSecs(60); });
    m_clock.start(1000);
    m_knob.callOnTimeout(this, &Soak::turnKnob);
    m_knob.start(changeEveryMs);
    m_reports.callOnTimeout(this, &Soak::sendReport);
    m_reports.start(reportEveryMs);
    m_watch.callOnTimeout(this, [this] {
        checkFollowing();
        checkFlood();
    });
    m_heartbeat.callOnTimeout(
        this, [this] { m_slowestPassMs = std::max(m_slowestPassMs, m_sinceBeat.restart()); });
    m_watch.start(100);
    m_log.callOnTimeout(this, &Soak::minuteLog);
    m_log.start(60 * 1000);
    QTimer::singleShot(m_durationMs, this, &Soak::finish);
    return true;
}

void Soak::switchInterface(bool icom)
{
    m_icom = icom;
    ++m_switches;
    // Scroll for one Icom and SdrDx pair, refill for the next.
    m_app->prefs().prefsScrollEntriesWhenRadioTuned = (m_run.elapsed() / (2 * phaseMs)) % 2 == 0;
    setInterfaceType(icom ? QStringLiteral("Icom") : QStringLiteral("SdrDx"));
}

void Soak::setInterfaceType(const QString& type)
{
    Preferences& prefs = m_app->prefs();
    prefs.radioInterfaceType = type;
    m_app->ConfigInterface();
    m_app->ConfigInterface();
    const bool serial = type != QStringLiteral("SdrDx");
    QSerialPort* port = m_app->radio().serialLine().port();
    const bool lineUp = serial ? port && port->isOpen() : !port || !port->isOpen();
    const SdrDxLink* sdrDx = m_app->radio().linkAs<SdrDxLink>();
    const bool sdrDxUp = (sdrDx && sdrDx->isOpen()) == !serial;
    if (!lineUp || !sdrDxUp) {
        ++m_lineFailures;
        say(QStringLiteral("after switching to %1: serial port %2, SdrDx %3")
                .arg(prefs.radioInterfaceType, port && port->isOpen() ? "open" : "closed",
                     sdrDx && sdrDx->isOpen() ? "open" : "closed"));
    }
}

void Soak::startFlood()
{
    m_flooding = true;
    m_floodedPhase = phase();
    ++m_floods;
    m_app->prefs().debugInHex = false;
    setInterfaceType(QStringLiteral("Generic"));
    m_radio.write("lf " + QByteArray::number(floodLineEnds) + '\n');
    m_floodSince.start();
    m_sinceBeat.start();
    m_heartbeat.start(20);
}

void Soak::checkFlood()
{
    if (!m_flooding)
        return;
    const SerialDebugWindow* window = m_app->openSerialDebugWindow();
    const QTextDocument* document = window ? window->TextArea1()->document() : nullptr;
    if (document) {
        m_mostLines = std::max(m_mostLines, document->blockCount());
        if (document->lastBlock().text().contains(floodEnd)) {
            endFlood(true);
            return;
        }
    }
    if (m_floodSince.elapsed() > floodDeadlineMs)
        endFlood(false);
}

void Soak::endFlood(bool shown)
{
    m_heartbeat.stop();
    const qint64 tookMs = m_floodSince.elapsed();
    m_peakKiB = std::max(m_peakKiB, residentKiB());
    m_slowestFloodMs = std::max(m_slowestFloodMs, tookMs);
    if (shown) {
        say(QStringLiteral("%1 line ends shown in %2 ms, slowest pass of the event loop %3 ms, "
                           "window %4 lines")
                .arg(floodLineEnds)
                .arg(tookMs)
                .arg(m_slowestPassMs)
                .arg(m_mostLines));
    } else {
        ++m_floodsMissed;
        say(QStringLiteral("the flood's end was not shown within %1 ms").arg(floodDeadlineMs));
    }
    setInterfaceType(QStringLiteral("Icom"));
    m_flooding = false;
}

void Soak::turnKnob()
{
    // A change waits until the last one was followed or missed; a switch too, so that every
    // change is judged under the interface type it was made with.
    if (m_pending || m_flooding)
        return;
    if (isIcomPhase() != m_icom)
        switchInterface(isIcomPhase());
    if (m_icom && m_run.elapsed() % phaseMs >= floodAtMs && m_floodedPhase != phase()) {
        startFlood();
        return;
    }

    int kHz = m_frequencies.at(m_next++ % m_frequencies.size());
    if (kHz == m_window->lastSetKHz())
        kHz = m_frequencies.at(m_next++ % m_frequencies.size());
    if (m_icom)
        m_radio.write("khz " + QByteArray::number(kHz) + '\n');
    else
        m_reportedKHz = kHz;
    m_pending = Change{kHz, m_icom, {}};
    m_pending->since.start();
    ++tally(m_icom).changes;
    if (!m_icom)
        sendReport();
}

void Soak::sendReport()
{
    if (m_icom || m_reportedKHz == 0)
        return;
    // 40 Hz above the frequency, as a receiver a little off the channel reports it.
    const QByteArray report =
        "mode:AM|freq:" + QByteArray::number(qint64(m_reportedKHz) * 1000 + 40) + "|bw:6000";
    if (m_sdrDx.writeDatagram(report, QHostAddress(QHostAddress::LocalHost), m_rxPort) > 0)
        ++m_reportsSent;
}

void Soak::checkFollowing()
{
    if (!m_pending)
        return;
    const Change& change = *m_pending;
    const qint64 waited = change.since.elapsed();
    if (m_window->LabelFreq()->text() == QString::number(change.kHz) + QStringLiteral(" kHz")) {
        ++tally(change.icom).followed;
        m_slowestMs = std::max(m_slowestMs, waited);
        m_pending.reset();
        // Following holds the minute refresh off; Update lets it run again until the next change.
        if ((m_icomTally.followed + m_sdrDxTally.followed) % 3 == 0) {
            ++m_updatesPressed;
            m_window->PushButtonAll()->click();
        }
    } else if (waited > followDeadlineMs) {
        ++tally(change.icom).missed;
        say(QStringLiteral("%1 change to %2 kHz not followed within %3 ms (label: %4)")
                .arg(change.icom ? "Icom" : "SdrDx")
                .arg(change.kHz)
                .arg(followDeadlineMs)
                .arg(m_window->LabelFreq()->text()));
        m_pending.reset();
    }
}

void Soak::minuteLog()
{
    const qint64 kiB = residentKiB();
    m_peakKiB = std::max(m_peakKiB, kiB);
    say(QStringLiteral("%1 s: RSS %2, changes followed %3/%4, minute refreshes %5")
            .arg(seconds(m_run))
            .arg(megabytes(kiB))
            .arg(m_icomTally.followed + m_sdrDxTally.followed)
            .arg(m_icomTally.changes + m_sdrDxTally.changes - (m_pending ? 1 : 0))
            .arg(m_updateClicks - m_updatesPressed));
}

void Soak::finish()
{
    for (QTimer* timer : {&m_clock, &m_knob, &m_reports, &m_watch, &m_log, &m_heartbeat})
        timer->stop();
    // A change still within its deadline is not judged.
    if (m_pending)
        --tally(m_pending->icom).changes;
    const qint64 endKiB = residentKiB();
    m_peakKiB = std::max(m_peakKiB, endKiB);
    const qint64 growth = endKiB - m_startKiB;
    const int minuteRefreshes = m_updateClicks - m_updatesPressed;
    const int missed = m_icomTally.missed + m_sdrDxTally.missed;

    say(QStringLiteral("%1 interface switches, %2 read requests received by the radio, %3 SdrDx "
                       "reports sent, %4 Update presses, slowest follow %5 ms, serial debug "
                       "window %6 characters")
            .arg(m_switches)
            .arg(m_requestsSeen)
            .arg(m_reportsSent)
            .arg(m_updatesPressed)
            .arg(m_slowestMs)
            .arg(m_app->openSerialDebugWindow()
                     ? m_app->openSerialDebugWindow()->TextArea1()->document()->characterCount()
                     : 0));
    say(QStringLiteral("%1 floods of %2 line ends, slowest shown in %3 ms, slowest pass of the "
                       "event loop meanwhile %4 ms, serial debug window at most %5 lines")
            .arg(m_floods - (m_flooding ? 1 : 0))
            .arg(floodLineEnds)
            .arg(m_slowestFloodMs)
            .arg(m_slowestPassMs)
            .arg(m_mostLines));

    QStringList faults;
    if (growth > maxGrowthKiB)
        faults << QStringLiteral("memory grew by more than %1").arg(megabytes(maxGrowthKiB));
    if (missed > 0)
        faults << QStringLiteral("%1 changes not followed").arg(missed);
    if (m_lineFailures > 0)
        faults << QStringLiteral("%1 interface switches failed").arg(m_lineFailures);
    if (minuteRefreshes == 0)
        faults << QStringLiteral("no minute refresh ran");
    if (m_floodsMissed > 0)
        faults << QStringLiteral("%1 floods not shown").arg(m_floodsMissed);
    if (m_mostLines > SerialDebugWindow::maximumLineCount)
        faults << QStringLiteral("the serial debug window held %1 lines").arg(m_mostLines);
    if (m_slowestPassMs > maxFloodPassMs)
        faults << QStringLiteral("a flood held the event loop for %1 ms").arg(m_slowestPassMs);
    m_exitCode = faults.isEmpty() ? 0 : 1;

    say(QStringLiteral("%1 after %2 s: RSS start %3, end %4 (%5%6), peak %7; Icom %8/%9 and SdrDx "
                       "%10/%11 changes followed; %12 minute refreshes%13")
            .arg(faults.isEmpty() ? "PASS" : "FAIL")
            .arg(seconds(m_run))
            .arg(megabytes(m_startKiB), megabytes(endKiB), growth >= 0 ? "+" : "",
                 megabytes(growth), megabytes(m_peakKiB))
            .arg(m_icomTally.followed)
            .arg(m_icomTally.changes)
            .arg(m_sdrDxTally.followed)
            .arg(m_sdrDxTally.changes)
            .arg(minuteRefreshes)
            .arg(faults.isEmpty() ? QString() : QStringLiteral(": ") + faults.join(", ")));
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    bool ok = false;
    const qint64 seconds =
        qEnvironmentVariable("SOAK_SECONDS", QStringLiteral("600")).toLongLong(&ok);
    if (!ok || seconds <= 0) {
        say(QStringLiteral("SOAK_SECONDS must be a whole number of seconds above 0"));
        return 2;
    }
    Soak soak(seconds);
    if (!soak.start())
        return 1;
    QApplication::exec();
    return soak.exitCode();
}

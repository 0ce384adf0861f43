/*
 * Tests RigctlLink on its own, without any window, against FakeRigctlServer, a scriptable rigctl
 * peer running in the same thread. The Link fixture records everything the link signals: reports,
 * problem notes, state texts and the raw traffic in both directions. Its open() pushes host and
 * port through applySettings, which starts the connection. fastTiming shortens polling, the answer
 * and connect time-outs and the retry back-off, so that drops and retries happen within a test,
 * and the QTRY waits let the event loop run both ends. The tests cover rounding of tune commands,
 * server line formats, one request at a time, refusals, back-off after refused, silent or flooding
 * peers, invalid settings and bad answers.
 */
#include "FakeRigctlServer.h"
#include "radio/RigctlLink.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Short times, so that time-outs and retries happen within a test.
RigctlLink::Timing fastTiming()
{
    // A 20 ms poll against a 300 ms answer time-out gives up on a silent server after about
    // fifteen poll intervals. Retries start at 50 ms and double up to 400 ms, as
    // refusedConnectionBacksOff checks.
    RigctlLink::Timing timing;
    timing.pollInterval = 20ms;
    timing.answerTimeout = 300ms;
    timing.connectTimeout = 1000ms;
    timing.firstRetryDelay = 50ms;
    timing.maxRetryDelay = 400ms;
    return timing;
}

// A port on 127.0.0.1 that nobody listens on.
quint16 closedPort()
{
    // Listening on port 0 lets the system pick a free port. The probe closes when it goes out of
    // scope on return, so nobody listens there afterwards; 0 is returned if listening failed, and
    // callers check for it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// The link under test, with everything it signals recorded.
struct Link {
    // Each signal is appended to the fields below in the order it arrives; sent and received
    // traffic are each concatenated into one byte string.
    explicit Link(const RigctlLink::Timing& timing = fastTiming()) : link(timing)
    {
        QObject::connect(&link, &RadioLink::frequencyReported,
                         [this](double kHz) { reports.append(kHz); });
        QObject::connect(&link, &RadioLink::statusNote,
                         [this](const QString& text) { problems.append(text); });
        QObject::connect(&link, &RadioLink::stateText,
                         [this](const QString& text) { states.append(text); });
        QObject::connect(&link, &RadioLink::traffic,
                         [this](RadioLink::Direction direction, const QByteArray& bytes) {
                             (direction == RadioLink::Direction::Sent ? sent : received) += bytes;
                         });
    }

    // Only host and port differ from the defaults. applySettings opens or moves the connection,
    // and with unchanged settings it keeps the current one, as
    // applyingTheSameSettingsKeepsTheConnection checks.
    void open(quint16 port, const QString& host = QStringLiteral("127.0.0.1"))
    {
        Preferences prefs = Preferences::defaults();
        prefs.rigHost = host;
        prefs.rigPort = port;
        link.applySettings(prefs);
    }

    // Counts state texts by their start, since retries repeat the same text with a different
    // endpoint or delay.
    int statesStartingWith(const QString& start) const
    {
        int n = 0;
        for (const QString& state : states)
            n += state.startsWith(start) ? 1 : 0;
        return n;
    }

    RigctlLink link;
    QList<double> reports;
    QStringList problems;
    QStringList states;
    QByteArray sent;
    QByteArray received;
};

} // namespace

class RigctlLinkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tuneSendsWholeHertz_data();
    void tuneSendsWholeHertz();
    void followsEveryServerDialect_data();
    void followsEveryServerDialect();
    void refusedTuneIsShown_data();
    void refusedTuneIsShown();
    void oneRequestAtATime();
    void trafficIsReported();
    void silentServerIsDroppedAndRetried();
    void followingResumesAfterTheServerCloses();
    void refusedConnectionBacksOff();
    void applyingTheSameSettingsKeepsTheConnection();
    void newSettingsMoveTheLink();
    void closeStopsAtOnce();
    void tuneWithoutConnectionIsShown();
    void invalidSettingsOpenNothing_data();
    void invalidSettingsOpenNothing();
    void badFrequenciesAreIgnored_data();
    void badFrequenciesAreIgnored();
    void failedReadIsToldOnce();
    void overlongLineDropsTheConnection_data();
    void overlongLineDropsTheConnection();
    void floodKeepsTheEventLoopResponsive();
    void floodingServerIsDropped_data();
    void floodingServerIsDropped();
};

void RigctlLinkTest::tuneSendsWholeHertz_data()
{
    // Each row pairs a frequency in kHz with the exact command it must become, rounded to the
    // nearest hertz.
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QByteArray>("command");

    QTest::newRow("half kHz") << 7245.5 << QByteArray("F 7245500");
    QTest::newRow("whole kHz") << 9650.0 << QByteArray("F 9650000");
    // 7245.5004 kHz is 7245500.4 Hz and rounds down to 7245500; 7245.5006 kHz is 7245500.6 Hz and
    // rounds up to 7245501.
    QTest::newRow("rounded down") << 7245.5004 << QByteArray("F 7245500");
    QTest::newRow("rounded up") << 7245.5006 << QByteArray("F 7245501");
    QTest::newRow("long wave") << 153.0 << QByteArray("F 153000");
    // 2000000 kHz is 2000000000 Hz.
    QTest::newRow("2 GHz") << 2000000.0 << QByteArray("F 2000000000");
}

void RigctlLinkTest::tuneSendsWholeHertz()
{
    QFETCH(double, kHz);
    QFETCH(QByteArray, command);

    // tuneCommand is checked directly first, newline included; then the same command must reach a
    // real server exactly once.
    QCOMPARE(RigctlLink::tuneCommand(kHz), command + '\n');
    FakeRigctlServer server;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    // A tune sent before the connection is up would only be noted as not sent, so the test waits
    // for the connection first.
    QTRY_VERIFY(l.link.isConnected());
    l.link.tune(kHz);
    QTRY_COMPARE(server.countLines(command), 1);
    QVERIFY(l.problems.isEmpty());
}

void RigctlLinkTest::followsEveryServerDialect_data()
{
    // These rows vary the server: whole or decimal hertz, LF or CR LF line ends, and replies cut
    // into segments of 1 or 3 bytes, against 0 in the plain rows.
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<int>("segmentSize");

    QTest::newRow("rigctld, whole hertz") << false << QByteArray("\n") << 0;
    QTest::newRow("gqrx, decimal hertz") << true << QByteArray("\n") << 0;
    QTest::newRow("CR LF") << false << QByteArray("\r\n") << 0;
    QTest::newRow("a byte per segment") << true << QByteArray("\r\n") << 1;
    QTest::newRow("three bytes per segment") << false << QByteArray("\n") << 3;
}

void RigctlLinkTest::followsEveryServerDialect()
{
    QFETCH(bool, decimal);
    QFETCH(QByteArray, lineEnd);
    QFETCH(int, segmentSize);

    FakeRigctlServer server;
    if (decimal)
        server.frequencyText = [](qint64 hz) { return QByteArray::number(hz) + ".000000"; };
    server.lineEnd = lineEnd;
    server.segmentSize = segmentSize;
    QVERIFY(server.listen());
    // Time-outs are not what this tests: a reply sent a byte at a time on a slow (sanitized,
    // loaded) build must not be taken for silence.
    RigctlLink::Timing patient = fastTiming();
    patient.answerTimeout = 5000ms;
    Link l(patient);
    l.open(server.port());
    // The fake starts at 7245500 Hz, which is reported as 7245.5 kHz.
    QTRY_COMPARE(l.reports, QList<double>{7245.5});

    // The knob turned on the radio.
    server.hertz = 9650000;
    QTRY_COMPARE(l.reports, (QList<double>{7245.5, 9650.0}));
    // Polls of an unchanged frequency report nothing more.
    const int reads = server.countLines("f");
    // Five more reads without a new report show that only changes are reported.
    QTRY_VERIFY(server.countLines("f") >= reads + 5);
    QCOMPARE(l.reports, (QList<double>{7245.5, 9650.0}));

    // Tuning through the link: the next read reports where the radio went.
    l.link.tune(15770);
    QTRY_COMPARE(l.reports, (QList<double>{7245.5, 9650.0, 15770.0}));
    // The tune arrived exactly: 15770 kHz became 15770000 Hz.
    QCOMPARE(server.hertz, 15770000);
    QVERIFY(l.problems.isEmpty());
    QCOMPARE(server.overlappingRequests, 0);
    // A single connection throughout: no dialect made the link drop and reconnect.
    QCOMPARE(server.connections, 1);
}

void RigctlLinkTest::refusedTuneIsShown_data()
{
    // The rows cover a negative status code, a positive one, and a line that is no status at all,
    // which is reported as "no confirmation" instead.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("problem");

    QTest::newRow("rigctld") << QByteArray("RPRT -1")
                             << QStringLiteral("rigctl: the radio refused 7245.5 kHz (RPRT -1)");
    QTest::newRow("gqrx, SDR++") << QByteArray("RPRT 1")
                                 << QStringLiteral("rigctl: the radio refused 7245.5 kHz (RPRT 1)");
    QTest::newRow("no status at all")
        << QByteArray("what?") << QStringLiteral("rigctl: no confirmation for 7245.5 kHz");
}

void RigctlLinkTest::refusedTuneIsShown()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, problem);

    FakeRigctlServer server;
    server.hertz = 9650000;
    server.tuneAnswer = answer;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_COMPARE(l.reports, QList<double>{9650.0});
    l.link.tune(7245.5);
    // Exactly one note for the one refused tune.
    QTRY_COMPARE(l.problems, QStringList{problem});
    // The link goes on reading the radio, which stayed where it was. The window showed the
    // frequency asked for: the next read reports the radio's again, unchanged as it is; later
    // ones do not.
    QTRY_COMPARE(l.reports, (QList<double>{9650.0, 9650.0}));
    const int reads = server.countLines("f");
    // More than two further reads bring no third report.
    QTRY_VERIFY(server.countLines("f") > reads + 2);
    QCOMPARE(l.reports, (QList<double>{9650.0, 9650.0}));
    QVERIFY(l.link.isConnected());
    QCOMPARE(server.connections, 1);
}

void RigctlLinkTest::oneRequestAtATime()
{
    FakeRigctlServer server;
    // Answers take longer than the poll interval, so tunes arrive while a read is outstanding.
    server.answerDelayMs = 80;
    server.segmentSize = 2;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_VERIFY(server.countLines("f") >= 1);

    // The three tunes are issued back to back with no event loop between them, so all three wait
    // behind the unanswered read.
    l.link.tune(5000);
    l.link.tune(6000);
    l.link.tune(9650);
    QTRY_COMPARE(server.hertz, 9650000);
    QTRY_VERIFY(l.reports.contains(9650.0));
    // Several more reads after the tune show that no delayed F for an earlier frequency follows.
    QTRY_VERIFY(server.countLines("f") >= 6);
    // Only the last tune went out; nothing was sent before the answer to the previous request.
    QCOMPARE(server.countLines("F 5000000"), 0);
    QCOMPARE(server.countLines("F 6000000"), 0);
    QCOMPARE(server.countLines("F 9650000"), 1);
    QCOMPARE(server.overlappingRequests, 0);
    QVERIFY(l.problems.isEmpty());
    QCOMPARE(server.connections, 1);
}

void RigctlLinkTest::trafficIsReported()
{
    FakeRigctlServer server;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    // 16 bytes are two 8-byte answers, "7245500" plus newline, which matches the two reads checked
    // below.
    QTRY_VERIFY(l.received.size() >= 16);
    l.link.tune(9650);
    QTRY_VERIFY(l.received.contains("RPRT 0\n"));
    QVERIFY(l.sent.startsWith("f\nf\n"));
    QVERIFY(l.sent.contains("F 9650000\n"));
    QVERIFY(l.received.startsWith("7245500\n7245500\n"));
    // Only the commands every server understands.
    for (const QByteArray& line : l.sent.split('\n')) {
        QVERIFY2(line.isEmpty() || line == "f" || line.startsWith("F "), line.constData());
    }
}

void RigctlLinkTest::silentServerIsDroppedAndRetried()
{
    // The fake accepts connections but never answers. Each connection gets one read, times out
    // after 300 ms and is retried after a growing delay.
    FakeRigctlServer server;
    server.silent = true;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_VERIFY_WITH_TIMEOUT(server.connections >= 3, 10000);
    QVERIFY(l.statesStartingWith(QStringLiteral("rigctl: no answer")) >= 2);
    QVERIFY(l.statesStartingWith(QStringLiteral("rigctl: connecting to 127.0.0.1:")) >= 3);
    // One request per connection, never a second before the first was answered.
    QCOMPARE(server.overlappingRequests, 0);
    // With one read per connection, reads can never outnumber connections.
    QVERIFY(server.countLines("f") <= server.connections);
    // A silent server does not reset the back-off.
    QVERIFY(l.link.retryDelay() > 50ms);
    QVERIFY(l.problems.isEmpty());
    QVERIFY(l.reports.isEmpty());

    // The server comes to life: the link follows it again.
    server.silent = false;
    QTRY_VERIFY_WITH_TIMEOUT(l.reports == QList<double>{7245.5}, 10000);
    // A good answer sets the delay back to firstRetryDelay.
    QCOMPARE(l.link.retryDelay(), 50ms);
}

void RigctlLinkTest::followingResumesAfterTheServerCloses()
{
    FakeRigctlServer server;
    // The fake hangs up after three answers, so the link keeps reconnecting.
    server.closeAfterReplies = 3;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_COMPARE(l.reports, QList<double>{7245.5});
    QTRY_VERIFY(server.connections >= 2);
    // A state naming the endpoint shows that the server's close was noticed.
    QVERIFY(l.statesStartingWith(QStringLiteral("rigctl: 127.0.0.1:")) >= 1);
    // After a reconnect the frequency is reported again although it did not change.
    QTRY_VERIFY(l.reports.size() >= 2);
    // The second report repeats the first, because a reconnect forgets the last value.
    QCOMPARE(l.reports[1], 7245.5);

    server.hertz = 11765000;
    QTRY_VERIFY(l.reports.contains(11765.0));
    QVERIFY(l.problems.isEmpty());
    QCOMPARE(server.overlappingRequests, 0);
}

void RigctlLinkTest::refusedConnectionBacksOff()
{
    // Nobody listens on this port, so every attempt is refused and retried.
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    Link l;
    l.open(port);
    const QString where = QStringLiteral("127.0.0.1:%1").arg(port);
    // value(0) gives an empty string if no state arrived, so the compare fails instead of indexing
    // out of range.
    QCOMPARE(l.states.value(0), QStringLiteral("rigctl: connecting to ") + where);
    QTRY_VERIFY_WITH_TIMEOUT(l.statesStartingWith(QStringLiteral("rigctl: cannot reach")) >= 5,
                             10000);
    QStringList waits;
    for (const QString& state : l.states) {
        if (state.startsWith(QStringLiteral("rigctl: cannot reach ") + where))
            waits.append(state.section(QStringLiteral("; "), 1));
    }
    // The delay doubles from 50 ms and stops at maxRetryDelay: 0.05, 0.1, 0.2, 0.4, then 0.4 s
    // again.
    QCOMPARE(waits.mid(0, 5), (QStringList{"trying again in 0.05 s", "trying again in 0.1 s",
                                           "trying again in 0.2 s", "trying again in 0.4 s",
                                           "trying again in 0.4 s"}));
    QVERIFY(l.problems.isEmpty());

    // The server starts: the link finds it at the next attempt.
    FakeRigctlServer server;
    // The server takes the refused port, and the link must find it at its next retry without new
    // settings.
    QVERIFY(server.listen(port));
    QTRY_VERIFY_WITH_TIMEOUT(l.reports == QList<double>{7245.5}, 10000);
    QVERIFY(l.states.contains(QStringLiteral("rigctl: connected to ") + where));
}

void RigctlLinkTest::applyingTheSameSettingsKeepsTheConnection()
{
    // applySettings with unchanged host and port, before and after the connection is up, must keep
    // the one connection and report the frequency only once.
    FakeRigctlServer server;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    l.open(server.port());
    QTRY_COMPARE(l.reports, QList<double>{7245.5});
    l.open(server.port());
    l.open(server.port());
    const int reads = server.countLines("f");
    QTRY_VERIFY(server.countLines("f") > reads + 3);
    QCOMPARE(server.connections, 1);
    QCOMPARE(l.reports, QList<double>{7245.5});
}

void RigctlLinkTest::newSettingsMoveTheLink()
{
    // Moving to a second server closes the first and reports the new 6000 kHz.
    FakeRigctlServer first;
    FakeRigctlServer second;
    second.hertz = 6000000;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    Link l;
    l.open(first.port());
    QTRY_COMPARE(l.reports, QList<double>{7245.5});
    l.open(second.port());
    QTRY_COMPARE(l.reports, (QList<double>{7245.5, 6000.0}));
    QTRY_COMPARE(first.openConnections(), 0);
    const int reads = first.countLines("f");
    // 100 ms is five poll intervals, and no read may reach the first server in that time.
    QTest::qWait(100);
    QCOMPARE(first.countLines("f"), reads);
}

void RigctlLinkTest::closeStopsAtOnce()
{
    // close is called while reconnects are going on; afterwards no connection is made and no byte
    // is sent.
    FakeRigctlServer server;
    server.closeAfterReplies = 2;
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_VERIFY(server.connections >= 2);
    l.link.close();
    // Checked without waiting: close takes effect at once.
    QVERIFY(!l.link.isConnected());
    const int connections = server.connections;
    const qsizetype sent = l.sent.size();
    QTest::qWait(300);
    QCOMPARE(server.connections, connections);
    QCOMPARE(l.sent.size(), sent);
    QTRY_COMPARE(server.openConnections(), 0);

    // applySettings opens it again.
    server.closeAfterReplies = 0;
    l.reports.clear();
    l.open(server.port());
    QTRY_COMPARE(l.reports, QList<double>{7245.5});
}

void RigctlLinkTest::tuneWithoutConnectionIsShown()
{
    // With no settings applied, a tune is refused with a note, and nothing goes out.
    Link l;
    l.link.tune(9650);
    QCOMPARE(l.problems,
             QStringList{QStringLiteral("rigctl: not connected to a server; 9650 kHz not sent")});
    const quint16 port = closedPort();
    l.open(port);
    l.link.tune(7245.5);
    // Once settings are applied, the note names the endpoint it could not reach.
    QCOMPARE(l.problems.value(1), QStringLiteral("rigctl: not connected to 127.0.0.1:%1; "
                                                 "7245.5 kHz not sent")
                                      .arg(port));
    // NaN and a negative frequency each produce a note as well, four in all, and none is sent.
    l.link.tune(qQNaN());
    l.link.tune(-5);
    QCOMPARE(l.problems.size(), 4);
    QVERIFY(l.sent.isEmpty());
}

void RigctlLinkTest::invalidSettingsOpenNothing_data()
{
    // The rows cover port 0, ports outside 1 to 65535, and a host of only blanks. Each must be
    // rejected.
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << 0;
    QTest::newRow("port too high") << QStringLiteral("127.0.0.1") << 70000;
    QTest::newRow("negative port") << QStringLiteral("127.0.0.1") << -1;
    QTest::newRow("no host") << QStringLiteral("  ") << 4532;
}

void RigctlLinkTest::invalidSettingsOpenNothing()
{
    QFETCH(QString, host);
    QFETCH(int, port);

    Link l;
    Preferences prefs = Preferences::defaults();
    prefs.rigHost = host;
    prefs.rigPort = port;
    l.link.applySettings(prefs);
    // Exactly one state, "no server set", and none added during the 100 ms wait, so no attempt was
    // scheduled.
    QCOMPARE(l.states.size(), 1);
    QVERIFY(l.states[0].startsWith(QStringLiteral("rigctl: no server set")));
    QTest::qWait(100);
    QCOMPARE(l.states.size(), 1);
    QVERIFY(!l.link.isConnected());
}

void RigctlLinkTest::badFrequenciesAreIgnored_data()
{
    // None of these answers is a usable frequency: text, negative, NaN, infinite, huge, zero,
    // above 2 GHz, an error status, or NUL bytes.
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("not a number") << QByteArray("VFOA");
    QTest::newRow("negative") << QByteArray("-9650000");
    QTest::newRow("nan") << QByteArray("nan");
    QTest::newRow("1e300") << QByteArray("1e300");
    QTest::newRow("inf") << QByteArray("inf");
    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("above 2 GHz") << QByteArray("99999999999999999999");
    QTest::newRow("error status") << QByteArray("RPRT -11");
    QTest::newRow("NUL bytes") << QByteArray("\0\0\0", 3);
}

void RigctlLinkTest::badFrequenciesAreIgnored()
{
    QFETCH(QByteArray, answer);

    FakeRigctlServer server;
    // Every read gets the row's answer, whatever the frequency.
    server.frequencyText = [answer](qint64) { return answer; };
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    // Five reads pass with nothing reported and no note.
    QTRY_VERIFY(server.countLines("f") >= 5);
    QVERIFY(l.reports.isEmpty());
    QVERIFY(l.problems.isEmpty());

    // Every bad answer still answered its read: the pairing holds and the next good one counts.
    server.frequencyText = [](qint64 hz) { return QByteArray::number(hz); };
    // 7245500 Hz is reported as 7245.5 kHz, still on the first connection.
    QTRY_COMPARE(l.reports, QList<double>{7245.5});
    QCOMPARE(server.connections, 1);
    QCOMPARE(server.overlappingRequests, 0);
}

void RigctlLinkTest::failedReadIsToldOnce()
{
    // rigctld when the radio behind it is switched off.
    FakeRigctlServer server;
    // RPRT -5 comes back in place of a frequency.
    server.frequencyText = [](qint64) { return QByteArray("RPRT -5"); };
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_VERIFY(server.countLines("f") >= 5);
    const QString told =
        QStringLiteral("rigctl: 127.0.0.1:%1 cannot read the radio (RPRT -5)").arg(server.port());
    // Repeated failing reads give one state line, not one per poll.
    QCOMPARE(l.states.count(told), 1);

    // The radio comes back, and later goes away again: told again.
    server.frequencyText = [](qint64 hz) { return QByteArray::number(hz); };
    QTRY_COMPARE(l.reports, QList<double>{7245.5});
    server.frequencyText = [](qint64) { return QByteArray("RPRT -5"); };
    // After a good read, the next failure is told again.
    QTRY_COMPARE(l.states.count(told), 2);
    QVERIFY(l.problems.isEmpty());
    QCOMPARE(server.connections, 1);
}

void RigctlLinkTest::overlongLineDropsTheConnection_data()
{
    // These answers exceed the 256-byte line limit: 257 digits is one byte over, and the 1 MB rows
    // include carriage returns only, which do not end a line.
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("257 digits") << QByteArray(257, '7');
    QTest::newRow("1 MB line") << QByteArray(1 << 20, '9');
    QTest::newRow("1 MB of CRs") << QByteArray(1 << 20, '\r');
}

void RigctlLinkTest::overlongLineDropsTheConnection()
{
    QFETCH(QByteArray, answer);

    FakeRigctlServer server;
    server.frequencyText = [answer](qint64) { return answer; };
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    QTRY_VERIFY_WITH_TIMEOUT(server.connections >= 3, 10000);
    QVERIFY(l.statesStartingWith(QStringLiteral("rigctl: a line longer than 256 bytes from")) >= 2);
    QVERIFY(l.reports.isEmpty());
    QVERIFY(l.problems.isEmpty());
}

void RigctlLinkTest::floodKeepsTheEventLoopResponsive()
{
    // On every connection, bytes without a line end as fast as the connection takes them.
    FakeRigctlServer server;
    server.takeOver = [](QTcpSocket* socket) {
        // 64 KB chunks are refilled on each bytesWritten while fewer than four chunks, 256 KB, are
        // queued, so the flood lasts as long as the socket is connected.
        const QByteArray chunk(64 * 1024, 'x');
        const auto pump = [socket, chunk] {
            if (socket->state() == QAbstractSocket::ConnectedState &&
                socket->bytesToWrite() < 4 * chunk.size())
                socket->write(chunk);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    };
    QVERIFY(server.listen());
    Link l;
    // Counts how often a 10 ms timer got to run while the link read the flood.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    l.open(server.port());
    QTest::qWait(1000);
    ticker.stop();
    // At least three connections in one second: each flood is cut off at the line limit and the
    // link reconnects.
    QVERIFY2(server.connections >= 3, qPrintable(QString::number(server.connections)));
    QVERIFY(l.statesStartingWith(QStringLiteral("rigctl: a line longer than")) >= 2);
    // A 10 ms timer fires up to 100 times a second; a link that read until the flood ended, or
    // waited for a line end, would hold it up altogether. The bar is low: the test and both ends
    // of the flood share one thread, and the machine may be busy.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QVERIFY(l.reports.isEmpty());
}

void RigctlLinkTest::floodingServerIsDropped_data()
{
    // Each row gives what the peer writes and how often in ms, where 0 means rewrite whenever the
    // socket has drained. It also gives how many reports one connection may yield.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("everyMs");
    QTest::addColumn<int>("reportsPerConnection");

    // 4096 lines from 5000000 to 5004095, each ending in a newline.
    QByteArray burst;
    for (int i = 0; i < 4096; ++i)
        burst += QByteArray::number(5000000 + i) + '\n';
    // Thousands of lines at once, again whenever the connection takes them: none pairs with a
    // request.
    QTest::newRow("bursts") << burst << 0 << 0;
    // A line every 10 ms: the first may pass for the answer to the first read.
    QTest::newRow("a steady trickle") << QByteArray("5000000\n") << 10 << 1;
    // Empty lines every 5 ms give nothing to report.
    QTest::newRow("empty lines") << QByteArray("\n") << 5 << 0;
}

void RigctlLinkTest::floodingServerIsDropped()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, everyMs);
    QFETCH(int, reportsPerConnection);

    // A peer that sends lines nobody asked for (frequencies the radio never had, or nothing) and
    // never answers a request.
    FakeRigctlServer server;
    // With everyMs 0 the pump writes again on each bytesWritten once nothing is queued. Otherwise
    // a timer parented to the socket writes every everyMs and is destroyed with the socket.
    server.takeOver = [lines, everyMs](QTcpSocket* socket) {
        const auto pump = [socket, lines] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
                socket->write(lines);
        };
        if (everyMs == 0) {
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        } else {
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, pump);
            timer->start(everyMs);
        }
        pump();
    };
    QVERIFY(server.listen());
    Link l;
    l.open(server.port());
    // Dropped, and tried again later and later, as a silent server is.
    QTRY_VERIFY_WITH_TIMEOUT(server.connections >= 4, 10000);
    const QString told = QStringLiteral("rigctl: 127.0.0.1:%1 floods the connection with lines "
                                        "nobody asked for; ")
                             .arg(server.port());
    QStringList waits;
    for (const QString& state : l.states) {
        if (state.startsWith(told))
            waits.append(state.mid(told.size()));
    }
    // The back-off is the same as for refused connections: 0.05, 0.1 and 0.2 s.
    QCOMPARE(waits.mid(0, 3), (QStringList{"trying again in 0.05 s", "trying again in 0.1 s",
                                           "trying again in 0.2 s"}));
    // A trickle may pass one line per connection as an answer; bursts and empty lines pass none.
    QVERIFY2(l.reports.size() <= reportsPerConnection * server.connections,
             qPrintable(QStringLiteral("%1 reports").arg(l.reports.size())));
    QVERIFY(l.problems.isEmpty());
}

QTEST_GUILESS_MAIN(RigctlLinkTest)
#include "tst_rigctl_link.moc"

/*
 * Talks to a rigctl server over TCP with one request outstanding at a time. The server is polled
 * with "f" on a timer, and a tune becomes an optional "M" command followed by "F". Sent requests
 * are queued in m_expected, and replies from RigctlReplyReader are paired with them in order. A
 * connection that fails, times out, stops answering or floods is dropped by dropAndRetry(), which
 * waits with a doubling delay before connectNow() tries again. discardSocket() clears all
 * per-connection state, so nothing carries over into a new connection.
 */
#include "RigctlLink.h"

#include "schedule/FrequencyText.h"

#include <QTcpSocket>
#include <algorithm>
#include <cmath>

namespace {

// The most a server can have sent before the link reads it; a flood waits in the kernel.
constexpr qint64 readBufferSize = 64 * 1024;

// Lines beyond the requests waiting for them that a second may bring before the server counts as
// flooding. With one request at a time, four a second, a server that sends more than 50 lines a
// second is far beyond this.
constexpr int unaskedLinesPerSecond = 3;

qint64 wholeHertz(double kHz)
{
    // Rounds to the nearest hertz; for example, 9580.5 kHz becomes 9580500.
    return std::llround(kHz * 1000);
}

QString secondsText(std::chrono::milliseconds delay)
{
    // For example, 1500 ms gives "1.5".
    return QString::number(double(delay.count()) / 1000);
}

} // namespace

RigctlLink::RigctlLink(QObject* parent) : RigctlLink(Timing(), parent) {}

RigctlLink::RigctlLink(const Timing& timing, QObject* parent)
    : RadioLink(parent), m_timing(timing), m_retryDelay(timing.firstRetryDelay),
      m_retryDelayAtConnect(timing.firstRetryDelay)
{
    // The poll timer repeats; the answer, connect and retry timers fire once, and the retry delay
    // is given when the retry timer is started.
    m_pollTimer.setInterval(m_timing.pollInterval);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(m_timing.answerTimeout);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(m_timing.connectTimeout);
    m_retryTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &RigctlLink::poll);
    connect(&m_answerTimer, &QTimer::timeout, this, &RigctlLink::onAnswerTimeout);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        dropAndRetry(QStringLiteral("rigctl: cannot reach %1 (no connection within %2 s)")
                         .arg(endpoint(), secondsText(m_timing.connectTimeout)));
    });
    connect(&m_retryTimer, &QTimer::timeout, this, &RigctlLink::connectNow);
}

RigctlLink::~RigctlLink()
{
    discardSocket();
}

QByteArray RigctlLink::tuneCommand(double kHz)
{
    // For example, 9580.5 kHz gives "F 9580500\n".
    return "F " + QByteArray::number(wholeHertz(kHz)) + '\n';
}

QByteArray RigctlLink::modeCommand(BroadcastMode mode)
{
    if (mode == BroadcastMode::DRM)
        return {};
    // The mode is sent by its name with 0 as the passband; DRM gives an empty command, which
    // sendNext skips.
    return "M " + BroadcastModes::name(mode).toLatin1() + " 0\n";
}

bool RigctlLink::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QString RigctlLink::endpoint() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

void RigctlLink::applySettings(const Preferences& prefs)
{
    const QString host = prefs.rigHost.trimmed();
    const int port = prefs.rigPort;
    // Only ports 1 to 65535 fit in a quint16, so the range is checked before the cast.
    if (host.isEmpty() || port < 1 || port > 65535) {
        close();
        Q_EMIT stateText(QStringLiteral("rigctl: no server set (Rig Host \"%1\", Rig Port %2)")
                             .arg(host)
                             .arg(port));
        return;
    }
    // Reapplying the same server while a socket exists keeps the connection; while waiting to
    // retry there is no socket, so the link reconnects at once with a fresh delay.
    if (m_open && m_socket && host == m_host && quint16(port) == m_port)
        return;
    close();
    m_host = host;
    m_port = quint16(port);
    m_open = true;
    connectNow();
}

void RigctlLink::close()
{
    m_open = false;
    discardSocket();
    m_retryTimer.stop();
    // Resetting the delay means a later applySettings starts backing off from the first delay
    // again.
    m_retryDelay = m_timing.firstRetryDelay;
}

void RigctlLink::tune(double kHz)
{
    queueTune(kHz, BroadcastMode::AM, false);
}

void RigctlLink::tuneInMode(double kHz, BroadcastMode mode)
{
    queueTune(kHz, mode, true);
}

void RigctlLink::queueTune(double kHz, BroadcastMode mode, bool withMode)
{
    // Rejected before the connection check, so an unusable frequency is reported even while not
    // connected.
    if (!std::isfinite(kHz) || kHz < 0 || kHz > RigctlReplyReader::maxKHz) {
        Q_EMIT statusNote(
            QStringLiteral("rigctl: cannot tune to %1 kHz").arg(FrequencyText::fromKHz(kHz)));
        return;
    }
    if (!isConnected()) {
        Q_EMIT statusNote(QStringLiteral("rigctl: not connected to %1; %2 kHz not sent")
                              .arg(m_open ? endpoint() : QStringLiteral("a server"),
                                   FrequencyText::fromKHz(kHz)));
        return;
    }
    // A newer tune replaces one still waiting: only where the user went last matters.
    PendingTune pending{kHz, tuneCommand(kHz), {}, {}};
    if (withMode && mode != BroadcastMode::DRM) {
        pending.mode = BroadcastModes::name(mode);
        pending.modeCommand = modeCommand(mode);
    }
    // Only one tune is kept waiting; if a request is outstanding, sendNext does nothing and the
    // tune goes out once that request is answered.
    m_queuedTune = std::move(pending);
    sendNext();
}

void RigctlLink::connectNow()
{
    discardSocket();
    if (!m_open)
        return;
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(readBufferSize);
    connect(m_socket, &QTcpSocket::connected, this, &RigctlLink::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &RigctlLink::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &RigctlLink::onSocketFailed);
    connect(m_socket, &QTcpSocket::disconnected, this, &RigctlLink::onSocketFailed);
    Q_EMIT stateText(QStringLiteral("rigctl: connecting to %1").arg(endpoint()));
    // Saved so that a flood can restore the backoff reached before this connection, undoing the
    // reset made by the first answer.
    m_retryDelayAtConnect = m_retryDelay;
    m_connectTimer.start();
    m_socket->connectToHost(m_host, m_port);
}

void RigctlLink::onConnected()
{
    m_connectTimer.stop();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Q_EMIT stateText(QStringLiteral("rigctl: connected to %1").arg(endpoint()));
    // A receiver of stateText may have closed or reopened the link, so polling starts only if this
    // socket is still connected.
    if (!isConnected())
        return;
    m_pollTimer.start();
    poll();
}

void RigctlLink::onSocketFailed()
{
    // discardSocket cuts the socket's signals before aborting it, but a signal already queued may
    // still arrive after m_socket is null.
    if (!m_socket)
        return;
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        dropAndRetry(QStringLiteral("rigctl: %1 closed the connection").arg(endpoint()));
        return;
    }
    dropAndRetry(
        QStringLiteral("rigctl: cannot reach %1 (%2)").arg(endpoint(), m_socket->errorString()));
}

void RigctlLink::onAnswerTimeout()
{
    dropAndRetry(QStringLiteral("rigctl: no answer from %1").arg(endpoint()));
}

void RigctlLink::onReadyRead()
{
    // A QPointer notices if a signal receiver deletes the socket during this call.
    const QPointer<QTcpSocket> socket = m_socket;
    if (!socket)
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    Q_EMIT traffic(Direction::Received, bytes);
    const QList<RigctlReplyReader::Reply> replies = m_reader.feed(bytes);
    // No more replies than the requests waiting answer anything, in order; every other line these
    // bytes end, empty ones too, came unasked.
    const QList<RigctlReplyReader::Reply> answers =
        replies.first(std::min(replies.size(), m_expected.size()));
    // Unasked lines are counted in windows of one second, each starting at the first read after
    // the last window expired.
    if (!m_floodWindow.isValid() || m_floodWindow.hasExpired(1000)) {
        m_floodWindow.start();
        m_unaskedLines = 0;
    }
    // For example, with two requests waiting and six line ends in the read, four lines are
    // unasked, which exceeds three and drops the connection.
    m_unaskedLines += bytes.count('\n') - answers.size();
    if (m_unaskedLines > unaskedLinesPerSecond) {
        // The lines would pair with requests they do not answer, and reading them keeps the
        // processor busy for as long as they come.
        m_retryDelay = m_retryDelayAtConnect;
        dropAndRetry(QStringLiteral("rigctl: %1 floods the connection with lines nobody asked for")
                         .arg(endpoint()));
        return;
    }
    for (const RigctlReplyReader::Reply& reply : answers) {
        // A receiver of a signal may have closed or reopened the link.
        if (m_socket != socket || !socket)
            return;
        handle(reply);
    }
    // Overflow is checked after the answers are handled, and only if the link still uses this
    // socket.
    if (m_socket == socket && m_reader.overflowed()) {
        dropAndRetry(QStringLiteral("rigctl: a line longer than %1 bytes from %2")
                         .arg(RigctlReplyReader::maxLineLength)
                         .arg(endpoint()));
    }
}

void RigctlLink::poll()
{
    // Only one request is outstanding at a time, so a poll while waiting for an answer is skipped.
    if (!isConnected() || !m_expected.isEmpty())
        return;
    // A waiting tune takes the poll's slot, so reads never delay a tune.
    if (m_queuedTune) {
        sendNext();
        return;
    }
    send(Request::Read, QByteArrayLiteral("f\n"));
}

void RigctlLink::sendNext()
{
    if (!isConnected() || !m_expected.isEmpty() || !m_queuedTune)
        return;
    m_tuneInFlight = std::move(m_queuedTune);
    m_queuedTune.reset();
    // With a mode, the mode command goes first, and handle() sends the frequency once its answer
    // comes.
    if (!m_tuneInFlight->modeCommand.isEmpty())
        send(Request::Mode, m_tuneInFlight->modeCommand);
    else
        send(Request::Tune, m_tuneInFlight->command);
}

void RigctlLink::send(Request request, const QByteArray& command)
{
    const QPointer<QTcpSocket> socket = m_socket;
    // The request is queued and the answer timer restarted before writing, so a reply is always
    // paired with the request that caused it.
    m_expected.enqueue(request);
    m_answerTimer.start();
    // A short or failed write counts as a broken connection.
    if (socket->write(command) != command.size()) {
        dropAndRetry(QStringLiteral("rigctl: cannot send to %1 (%2)")
                         .arg(endpoint(), socket->errorString()));
        return;
    }
    Q_EMIT traffic(Direction::Sent, command);
}

void RigctlLink::handle(const RigctlReplyReader::Reply& reply)
{
    // A line nobody asked for pairs with no request.
    if (m_expected.isEmpty())
        return;
    const Request request = m_expected.dequeue();
    // The answer timer stops only when nothing is left waiting, so it covers the oldest unanswered
    // request.
    if (m_expected.isEmpty())
        m_answerTimer.stop();
    // The first answer on a connection shows the server works, so the backoff returns to its first
    // delay.
    if (!m_answered) {
        m_answered = true;
        m_retryDelay = m_timing.firstRetryDelay;
    }
    using Kind = RigctlReplyReader::Reply::Kind;
    if (request == Request::Read) {
        if (reply.kind == Kind::Frequency) {
            // Clearing the failure means the next error is reported again after the radio was
            // read.
            m_readFailure = 0;
            // An unchanged frequency is not reported again, so polling four times a second does
            // not repeat the report.
            if (m_lastReportedKHz != reply.kHz) {
                m_lastReportedKHz = reply.kHz;
                Q_EMIT frequencyReported(reply.kHz);
            }
        } else if (reply.kind == Kind::Status && reply.status != 0 &&
                   reply.status != m_readFailure) {
            // A server that cannot reach the radio answers the read with an error, four times a
            // second; it is told once.
            m_readFailure = reply.status;
            Q_EMIT stateText(QStringLiteral("rigctl: %1 cannot read the radio (RPRT %2)")
                                 .arg(endpoint())
                                 .arg(reply.status));
        } else if (reply.kind == Kind::Other) {
            // A read answered with something other than a frequency or a status counts as one
            // dropped report.
            Q_EMIT reportsIgnored(1);
        }
    } else if (request == Request::Mode) {
        const QString mode = m_tuneInFlight ? m_tuneInFlight->mode : QString();
        if (reply.kind == Kind::Status && reply.status != 0) {
            Q_EMIT statusNote(QStringLiteral("rigctl: the radio refused mode %1 (RPRT %2)")
                                  .arg(mode)
                                  .arg(reply.status));
        } else if (reply.kind != Kind::Status) {
            Q_EMIT statusNote(QStringLiteral("rigctl: no confirmation for mode %1").arg(mode));
        }
        // The frequency follows, refused mode or not, before any newer tune.
        if (m_tuneInFlight && isConnected()) {
            m_tuneInFlight->modeCommand.clear();
            send(Request::Tune, m_tuneInFlight->command);
            // The return skips sendNext; the tune just sent is now outstanding, so sendNext would
            // have done nothing anyway.
            return;
        }
    } else {
        const double kHz = m_tuneInFlight ? m_tuneInFlight->kHz : 0;
        m_tuneInFlight.reset();
        // The window showed the frequency asked for; whether or not the radio went there, the
        // next read says where it is, though it be where it was.
        m_lastReportedKHz.reset();
        if (reply.kind == Kind::Status && reply.status != 0) {
            Q_EMIT statusNote(QStringLiteral("rigctl: the radio refused %1 kHz (RPRT %2)")
                                  .arg(FrequencyText::fromKHz(kHz))
                                  .arg(reply.status));
        } else if (reply.kind != Kind::Status) {
            Q_EMIT statusNote(QStringLiteral("rigctl: no confirmation for %1 kHz")
                                  .arg(FrequencyText::fromKHz(kHz)));
        }
    }
    // Once a tune or read is done, any waiting tune goes out at once instead of waiting for the
    // next poll.
    sendNext();
}

void RigctlLink::dropAndRetry(const QString& why)
{
    discardSocket();
    // After close(), a failure leaves the link idle with no retry scheduled.
    if (!m_open)
        return;
    Q_EMIT stateText(
        QStringLiteral("%1; trying again in %2 s").arg(why, secondsText(m_retryDelay)));
    m_retryTimer.start(m_retryDelay);
    // For example, starting at 2 s, retries wait 2, 4, 8 s and so on, never more than
    // maxRetryDelay.
    m_retryDelay = std::min(m_retryDelay * 2, m_timing.maxRetryDelay);
}

void RigctlLink::discardSocket()
{
    m_pollTimer.stop();
    m_answerTimer.stop();
    m_connectTimer.stop();
    m_expected.clear();
    m_tuneInFlight.reset();
    m_queuedTune.reset();
    m_lastReportedKHz.reset();
    m_readFailure = 0;
    m_answered = false;
    m_floodWindow.invalidate();
    m_unaskedLines = 0;
    m_reader.reset();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    // Signals are cut before abort so that abort's own error or disconnected signals do not call
    // onSocketFailed again.
    socket->disconnect(this);
    socket->abort();
    // deleteLater, because this may run inside one of the socket's own signal handlers.
    socket->deleteLater();
}

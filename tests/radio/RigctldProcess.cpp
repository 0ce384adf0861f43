#include "RigctldProcess.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// The system chooses the port; the probe closes when it leaves scope, so the port is free for
// rigctld to bind. Gives 0 on failure.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Strips any mix of trailing CR and LF: "7245500\r\n" becomes "7245500".
QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

RigctldProcess::RigctldProcess()
{
    // rigctld's stderr shows in the test output; its stdout is discarded.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

RigctldProcess::~RigctldProcess()
{
    kill();
}

bool RigctldProcess::start(quint16 port)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("rigctld not found (Debian package libhamlib-utils; "
                                 "scripts/install-deps installs it)");
        return false;
    }
    // Port 0 means a port chosen by freePort().
    m_port = port != 0 ? port : freePort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    m_process.start(program,
                    {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                     QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)});
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("rigctld did not start: ") + m_process.errorString();
        return false;
    }
    // rigctld has taken its radio in hand once it answers a read. The connection that asked stays
    // open for ask(): rigctld 4.5 can lose a connection opened while another one closes.
    const QDeadlineTimer deadline(10000);
    // Polls every 20 ms for up to 10 s, and gives up at once if the process has exited.
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("rigctld ended at once");
            return false;
        }
        if (!askOnce("f").isEmpty())
            return true;
        QThread::msleep(20);
    }
    m_error = QStringLiteral("rigctld does not answer on port %1").arg(m_port);
    return false;
}

void RigctldProcess::kill()
{
    // The socket is dropped first, so it never stays connected to a process that is being killed.
    m_client.reset();
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

QByteArray RigctldProcess::ask(const QByteArray& command)
{
    // Each attempt that gets nothing has already dropped its socket, so the next one connects
    // again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QByteArray answer = askOnce(command);
        if (!answer.isEmpty())
            return answer;
    }
    return {};
}

QByteArray RigctldProcess::askOnce(const QByteArray& command)
{
    if (!m_client || m_client->state() != QAbstractSocket::ConnectedState) {
        m_client = std::make_unique<QTcpSocket>();
        m_client->connectToHost(QHostAddress::LocalHost, m_port);
        if (!m_client->waitForConnected(2000)) {
            m_client.reset();
            return {};
        }
    }
    // Discards bytes left from an earlier late answer, so the line read next belongs to this
    // command.
    m_client->readAll();
    m_client->write(command + '\n');
    const QDeadlineTimer deadline(1500);
    // Waits in slices until a whole line, the deadline, or a lost connection. qMax keeps each wait
    // at 1 ms or more when remainingTime() reaches 0.
    while (!m_client->canReadLine() && !deadline.hasExpired() &&
           m_client->state() == QAbstractSocket::ConnectedState)
        m_client->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!m_client->canReadLine()) {
        // A connection that does not answer is not used again.
        m_client.reset();
        return {};
    }
    return withoutLineEnd(m_client->readLine());
}

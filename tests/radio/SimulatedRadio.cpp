/*
 * Starts a pseudo-terminal and runs a program with its far end passed as --port, collecting
 * everything it prints in m_output. start() returns only once the output begins with "ready".
 * received() and mode() read the collected "rx " and "mode " lines.
 */
#include "SimulatedRadio.h"

#include <QDeadlineTimer>
#include <QEventLoop>

SimulatedRadio::SimulatedRadio()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output gathers only while an event loop or waitForReadyRead runs.
    connect(&m_process, &QProcess::readyReadStandardOutput, this,
            [this] { m_output += m_process.readAllStandardOutput(); });
}

SimulatedRadio::~SimulatedRadio()
{
    m_process.kill();
    m_process.waitForFinished(10000);
}

bool SimulatedRadio::start(const QString& program, const QStringList& arguments)
{
    if (!m_pty.start()) {
        m_error = m_pty.error();
        return false;
    }
    m_process.start(program, QStringList{QStringLiteral("--port"), m_pty.farPath()} + arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start ") + program;
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // Waits in 100 ms steps for up to 10 s and stops early if the program exits.
    while (!m_output.startsWith("ready\n") && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    if (!m_output.startsWith("ready\n")) {
        m_error = program + QStringLiteral(" did not get ready");
        return false;
    }
    return true;
}

QStringList SimulatedRadio::received() const
{
    QStringList messages;
    for (const QByteArray& line : m_output.split('\n')) {
        // Keeps every "rx " line in order, without its prefix.
        if (line.startsWith("rx "))
            messages.append(QString::fromLatin1(line.mid(3)));
    }
    return messages;
}

QString SimulatedRadio::mode() const
{
    QString mode;
    for (const QByteArray& line : m_output.split('\n')) {
        // The last "mode " line wins; with none, the result is an empty string.
        if (line.startsWith("mode "))
            mode = QString::fromLatin1(line.mid(5));
    }
    return mode;
}

int SimulatedRadio::countReceived(const QString& message) const
{
    // Counts only exact matches of the whole message.
    return static_cast<int>(received().count(message));
}

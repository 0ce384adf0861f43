#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpSocket>
#include <memory>

// Hamlib's rigctld with its dummy radio (model 1), listening on a free port of 127.0.0.1, and a
// second client that talks to it as another program on the computer would.
class RigctldProcess
{
public:
    RigctldProcess();
    ~RigctldProcess();

    // Starts rigctld on a free port (or the one given) and waits until it accepts connections.
    bool start(quint16 port = 0);
    void kill();
    quint16 port() const { return m_port; }
    QString error() const { return m_error; }

    // Sends one command line as another program on the computer would, from a connection of its
    // own, and returns the first line of the answer without its line end (empty when nothing came).
    // A connection that stays silent is replaced and the command sent again. Blocks for at most a
    // few seconds.
    QByteArray ask(const QByteArray& command);

private:
    QByteArray askOnce(const QByteArray& command);

    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
    std::unique_ptr<QTcpSocket> m_client;
};

#pragma once

#include "SocatPtyPair.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

// A simulated receiver on the far end of a socat pty pair: one of the simulator programs built
// with the tests, which prints "ready" once it listens and "rx <what it received>" per message.
class SimulatedRadio : public QObject
{
    Q_OBJECT
public:
    SimulatedRadio();
    ~SimulatedRadio() override;

    // Starts the line and the simulator (given --port <far end> before the arguments), and waits
    // until it is ready. False, with the reason in error(), on failure.
    bool start(const QString& program, const QStringList& arguments);

    // The end the application opens.
    QString nearPath() const { return m_pty.nearPath(); }
    // Ends the line, as a pulled cable does.
    void cutLine() { m_pty.kill(); }
    // Sends a line to the simulator's standard input.
    void command(const QByteArray& line) { m_process.write(line + '\n'); }

    // What the simulator received so far, one entry per message.
    QStringList received() const;
    int countReceived(const QString& message) const;
    // The mode the simulator last said it was set to ("AM", "USB", "LSB"), empty before any.
    QString mode() const;
    QString error() const { return m_error; }

private:
    SocatPtyPair m_pty;
    QProcess m_process;
    QByteArray m_output;
    QString m_error;
};

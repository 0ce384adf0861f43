#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <functional>

// The serial port Serial1 that the Icom and Generic links share. It only moves bytes: opens the
// listed port by name at a table speed, writes packets at once, hands over what arrived.
class SerialLine : public QObject
{
    Q_OBJECT
public:
    explicit SerialLine(std::function<QStringList()> portNames, QObject* parent = nullptr);

    // Opens the listed port of that name (closing it first) and sets its speed; a name that is
    // not listed leaves the port as it is.
    void open(const QString& name, int baudRate);
    void close();
    // Writes the packet in one write, handed to the system at once; reports it as sent whenever
    // the port object exists, open or not.
    void write(const QByteArray& packet);
    // What the port received since the last call, without waiting.
    QByteArray takeReceived();

    // The port, or null until open() first found the named port.
    QSerialPort* port() const { return m_port; }

Q_SIGNALS:
    void sent(const QByteArray& packet);
    void problem(const QString& text);

private:
    void setSpeed(int baudRate);
    void onError(QSerialPort::SerialPortError error);

    std::function<QStringList()> m_portNames;
    QSerialPort* m_port = nullptr;
    // Counts the opens, so that a close queued for a port that went away cannot close the next.
    quint64 m_openCount = 0;
    bool m_closePending = false;
};

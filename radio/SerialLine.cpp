#include "SerialLine.h"

#include "settings/SerialSpeeds.h"

#include <QTimer>
#include <algorithm>

SerialLine::SerialLine(std::function<QStringList()> portNames, QObject* parent)
    : QObject(parent), m_portNames(std::move(portNames))
{
}

void SerialLine::close()
{
    if (m_port && m_port->isOpen())
        m_port->close();
}

void SerialLine::open(const QString& name, int baudRate)
{
    const QStringList ports = m_portNames ? m_portNames() : QStringList();
    const auto found = std::find_if(ports.begin(), ports.end(), [&name](const QString& listed) {
        return listed.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == ports.end())
        return;

    if (!m_port) {
        m_port = new QSerialPort(this);
        // Raw eight-bit line: QSerialPort opens the terminal raw (no CR or LF translation, no
        // special characters); these are its defaults, spelled out because the radio needs them.
        m_port->setDataBits(QSerialPort::Data8);
        m_port->setParity(QSerialPort::NoParity);
        m_port->setStopBits(QSerialPort::OneStop);
        m_port->setFlowControl(QSerialPort::NoFlowControl);
        connect(m_port, &QSerialPort::errorOccurred, this, &SerialLine::onError);
    }
    close();
    // A name such as "ttyUSB0" is looked for in /dev; a listed path is opened as it stands.
    m_port->setPortName(*found);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_port->clearError();
        Q_EMIT problem(QStringLiteral("Failure to open serial port!!"));
        return;
    }
    ++m_openCount;
    // Reset: drop whatever the line held before we opened it.
    m_port->clear();
    setSpeed(baudRate);
}

void SerialLine::setSpeed(int baudRate)
{
    if (!SerialSpeeds::isTableSpeed(baudRate))
        return;
    // A speed the driver refuses leaves the port at the speed it had; nothing is shown.
    if (!m_port->setBaudRate(baudRate))
        m_port->clearError();
}

void SerialLine::onError(QSerialPort::SerialPortError error)
{
    // The device went away (socat ended, a USB cable pulled). A pseudo terminal whose other end
    // closed reports a read error on every pass of the event loop, a vanished USB device a
    // resource error: either way the port is closed, or the application would spin. The close
    // runs once QSerialPort has finished the notification that reported the error.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (m_closePending || !m_port->isOpen())
        return;
    m_closePending = true;
    const quint64 openCount = m_openCount;
    QTimer::singleShot(0, this, [this, openCount] {
        m_closePending = false;
        if (openCount == m_openCount)
            close();
    });
}

void SerialLine::write(const QByteArray& packet)
{
    if (!m_port)
        return;
    if (m_port->isOpen()) {
        m_port->write(packet);
        // QSerialPort writes from the event loop; hand the bytes to the system now, as far as it
        // takes them without waiting, so that a close right after (the link set up again, the
        // close command at quit) cannot drop them.
        for (int round = 0; round < 16 && m_port->bytesToWrite() > 0; ++round) {
            if (!m_port->waitForBytesWritten(0))
                break;
        }
    }
    Q_EMIT sent(packet);
}

QByteArray SerialLine::takeReceived()
{
    // readAll only takes what QSerialPort has already buffered from the event loop: no waiting.
    if (!m_port || !m_port->isOpen())
        return {};
    return m_port->readAll();
}

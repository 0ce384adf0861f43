/*
 * Drives the shared serial line for a link: a 1000 ms timer calls the subclass's pollRadio, and a
 * 100 ms timer calls readNow, which emits what arrived as traffic and then passes it to
 * handleReceived. Subclasses start both timers through startTimers; close stops them before
 * closing the line.
 */
#include "SerialRadioLink.h"

#include "radio/SerialLine.h"

SerialRadioLink::SerialRadioLink(SerialLine& line, const Preferences& prefs, QObject* parent)
    : RadioLink(parent), m_line(line), m_prefs(prefs), m_pollTimer(new QTimer(this)),
      m_readTimer(new QTimer(this))
{
    m_pollTimer->setInterval(1000);
    connect(m_pollTimer, &QTimer::timeout, this, &SerialRadioLink::pollRadio);
    m_readTimer->setInterval(100);
    connect(m_readTimer, &QTimer::timeout, this, &SerialRadioLink::readNow);
}

void SerialRadioLink::startTimers()
{
    // Only timers that are not running are started, since QTimer::start on a running timer would
    // restart its interval.
    if (!m_pollTimer->isActive())
        m_pollTimer->start();
    if (!m_readTimer->isActive())
        m_readTimer->start();
}

void SerialRadioLink::close()
{
    m_pollTimer->stop();
    m_readTimer->stop();
    m_line.close();
}

bool SerialRadioLink::isWorking() const
{
    return m_line.port() && m_line.port()->isOpen();
}

void SerialRadioLink::send(const QByteArray& packet)
{
    m_line.write(packet);
}

void SerialRadioLink::readNow()
{
    const QByteArray data = m_line.takeReceived();
    // An empty read neither emits traffic nor calls the subclass.
    if (data.isEmpty())
        return;
    Q_EMIT traffic(Direction::Received, data);
    handleReceived(data);
}

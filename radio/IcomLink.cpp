#include "IcomLink.h"

#include "radio/CivCodec.h"
#include "radio/SerialLine.h"

void IcomLink::applySettings(const Preferences& prefs)
{
    m_line.open(prefs.ourSerialPortName, prefs.baudRate);
    startTimers();
}

void IcomLink::tune(double kHz)
{
    send(CivCodec::setFrequencyFrame(kHz, m_prefs.civAddress, m_prefs.civBytes));
}

void IcomLink::pollRadio()
{
    send(CivCodec::readFrequencyFrame(m_prefs.civAddress));
}

void IcomLink::handleReceived(const QByteArray& data)
{
    m_civParser.feed(data, [this](double kHz) { Q_EMIT frequencyReported(kHz); });
}

/*
 * Drives a serial receiver with the command texts from the settings. Each command is unescaped
 * into bytes and sent on the shared line, and each read from the line goes through a
 * GenericReplyReader that turns complete replies into frequency reports and counts of dropped
 * ones.
 */
#include "GenericLink.h"

#include "radio/GenericCommands.h"
#include "radio/SerialLine.h"

void GenericLink::applySettings(const Preferences& prefs)
{
    m_line.close();
    m_line.open(prefs.ourSerialPortName, prefs.baudRate);
    sendOpenCommand();
    startTimers();
}

void GenericLink::sendOpenCommand()
{
    send(GenericCommands::UnescapeString(m_prefs.genericOpenCmd));
}

void GenericLink::tune(double kHz)
{
    for (const QByteArray& packet : GenericCommands::setFrequencyPackets(kHz, m_prefs))
        send(packet);
}

void GenericLink::tuneInMode(double kHz, BroadcastMode mode)
{
    for (const QByteArray& packet : GenericCommands::setModePackets(mode, m_prefs))
        send(packet);
    tune(kHz);
}

void GenericLink::pollRadio()
{
    if (!m_prefs.genericPollCmd.isEmpty())
        send(GenericCommands::UnescapeString(m_prefs.genericPollCmd));
}

void GenericLink::handleReceived(const QByteArray& data)
{
    // Called on every read so changed settings take effect; setFormat starts afresh only when a
    // value differs, so a reply split across reads survives.
    m_replies.setFormat(m_prefs.genericTrigger, m_prefs.genericRecSuffix, m_prefs.genericFreqMult);
    int ignored = 0;
    for (const double kHz : m_replies.read(data, &ignored))
        Q_EMIT frequencyReported(kHz);
    if (ignored > 0)
        Q_EMIT reportsIgnored(ignored);
}

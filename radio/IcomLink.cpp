/*
 * Speaks CI-V to an Icom receiver on the shared serial line. Frames are built by CivCodec from the
 * CI-V address and byte count in the settings. Incoming bytes go to the CivParser, which reports
 * frequencies through a callback.
 */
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

void IcomLink::tuneInMode(double kHz, BroadcastMode mode)
{
    const QByteArray frame = CivCodec::setModeFrame(mode, m_prefs.civAddress);
    // A mode without a CI-V frame gives an empty frame, which is skipped so that only the
    // frequency is sent.
    if (!frame.isEmpty())
        send(frame);
    tune(kHz);
}

void IcomLink::pollRadio()
{
    send(CivCodec::readFrequencyFrame(m_prefs.civAddress));
}

void IcomLink::handleReceived(const QByteArray& data)
{
    // Only the radio's own answers count.
    m_civParser.setRadioAddress(m_prefs.civAddress);
    // ignoredReplies is a running total kept by the parser, so only the difference made by this
    // read is reported.
    const int ignoredBefore = m_civParser.ignoredReplies;
    m_civParser.feed(data, [this](double kHz) { Q_EMIT frequencyReported(kHz); });
    if (m_civParser.ignoredReplies != ignoredBefore)
        Q_EMIT reportsIgnored(m_civParser.ignoredReplies - ignoredBefore);
}

#pragma once

#include "radio/CivParser.h"
#include "radio/SerialRadioLink.h"

// An Icom receiver spoken to in CI-V over the serial line.
class IcomLink : public SerialRadioLink
{
    Q_OBJECT
public:
    using SerialRadioLink::SerialRadioLink;

    // Opens the named port; the port is closed only when the named one is found, so a port that
    // is no longer listed stays open on its old line.
    void applySettings(const Preferences& prefs) override;
    void tune(double kHz) override;
    // Command 06 with the mode, then the frequency.
    void tuneInMode(double kHz, BroadcastMode mode) override;
    void pollRadio() override;

    CivParser& civParser() { return m_civParser; }

protected:
    void handleReceived(const QByteArray& data) override;

private:
    CivParser m_civParser;
};

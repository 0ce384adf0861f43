#pragma once

#include "radio/GenericReplyReader.h"
#include "radio/SerialRadioLink.h"

// Any serial receiver driven by the command texts the user typed in.
class GenericLink : public SerialRadioLink
{
    Q_OBJECT
public:
    using SerialRadioLink::SerialRadioLink;

    // Opens the named port afresh and sends the open command, whether or not the port opened.
    void applySettings(const Preferences& prefs) override;
    void tune(double kHz) override;
    // The mode's command (AM Cmd, USB Cmd, LSB Cmd) when there is one, then the frequency.
    void tuneInMode(double kHz, BroadcastMode mode) override;
    // Sends the poll command, when there is one.
    void pollRadio() override;

    void sendOpenCommand();

protected:
    void handleReceived(const QByteArray& data) override;

private:
    GenericReplyReader m_replies;
};

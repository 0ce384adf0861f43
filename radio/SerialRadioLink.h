#pragma once

#include "radio/RadioLink.h"

#include <QTimer>

class SerialLine;

// What the Icom and Generic links share: the serial line, the once-a-second request for the
// radio's frequency and the read of what arrived every 100 ms, while the link is chosen.
class SerialRadioLink : public RadioLink
{
    Q_OBJECT
public:
    SerialRadioLink(SerialLine& line, const Preferences& prefs, QObject* parent = nullptr);

    void close() override;
    // The port is open.
    bool isWorking() const override;

    // The once-a-second duty: asks the radio for its frequency.
    virtual void pollRadio() = 0;
    // Takes what the port received since the last call, without waiting, and hands it on.
    void readNow();

    QTimer* pollTimer() const { return m_pollTimer; }
    QTimer* readTimer() const { return m_readTimer; }

protected:
    void startTimers();
    void send(const QByteArray& packet);
    virtual void handleReceived(const QByteArray& data) = 0;

    SerialLine& m_line;
    // The application's settings, read at every use.
    const Preferences& m_prefs;

private:
    QTimer* m_pollTimer;
    QTimer* m_readTimer;
};

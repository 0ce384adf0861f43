#pragma once

#include "radio/RadioLink.h"
#include "radio/SdrDxSenderFilter.h"

#include <QHostAddress>
#include <functional>

class QUdpSocket;

// The SdrDx software receiver over UDP: tuning datagrams go to its transmit port, frequency
// reports arrive on the receive port and are used only from this machine or its local network.
class SdrDxLink : public RadioLink
{
    Q_OBJECT
public:
    SdrDxLink(const Preferences& prefs, std::function<QHostAddress()> destination,
              QObject* parent = nullptr);

    // Binds the receive port, unless the link is open already.
    void applySettings(const Preferences& prefs) override;
    void tune(double kHz) override;
    void close() override;
    // The receive socket is open. Tuning sends a datagram and reports tunedWithoutReadBack: SdrDx
    // does not report its own tuning back as a change.
    bool isWorking() const override { return m_open; }

    bool isOpen() const { return m_open; }
    QUdpSocket* socket() const { return m_socket; }

    // SdrDx sends one "freq" field a report; a datagram with many more is not let hold up the
    // window.
    static constexpr qsizetype maxFrequenciesPerReport = 8;
    // How long one round of reading reports may take before other events get their turn.
    static constexpr qint64 reportRoundMs = 20;

private:
    void readReports();

    const Preferences& m_prefs;
    std::function<QHostAddress()> m_destination;
    QUdpSocket* m_socket;
    SdrDxSenderFilter m_senders;
    bool m_open = false;
};

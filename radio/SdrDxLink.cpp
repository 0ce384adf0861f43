#include "SdrDxLink.h"

#include "radio/SdrDxProtocol.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>

namespace {

bool isUdpPort(int port)
{
    return port >= 1 && port <= 65535;
}

} // namespace

SdrDxLink::SdrDxLink(const Preferences& prefs, std::function<QHostAddress()> destination,
                     QObject* parent)
    : RadioLink(parent), m_prefs(prefs), m_destination(std::move(destination)),
      m_socket(new QUdpSocket(this))
{
    m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 32);
    connect(m_socket, &QUdpSocket::readyRead, this, &SdrDxLink::readReports);
}

void SdrDxLink::applySettings(const Preferences& prefs)
{
    if (m_open)
        return;
    // A socket that sent before it was opened is bound to some port already.
    m_socket->close();
    const int port = prefs.prefSdrDxUdpRxPort;
    if (isUdpPort(port))
        m_socket->bind(QHostAddress::Any, static_cast<quint16>(port));
    m_senders.refresh();
    m_open = true;
}

void SdrDxLink::close()
{
    if (!m_open)
        return;
    m_socket->close();
    m_open = false;
}

void SdrDxLink::tune(double kHz)
{
    // SdrDx cannot be read back: its own tuning counts as the last frequency set.
    Q_EMIT tunedWithoutReadBack(kHz);
    const int port = m_prefs.prefSdrDxUdpTxPort;
    if (!isUdpPort(port))
        return;
    const QByteArray datagram = SdrDxProtocol::tuningDatagram(kHz);
    m_socket->writeDatagram(datagram, m_destination ? m_destination() : QHostAddress::Broadcast,
                            static_cast<quint16>(port));
}

void SdrDxLink::readReports()
{
    // Every waiting report is read, in rounds of a few milliseconds so that a flood cannot starve
    // the window: reports still waiting after a round raise the socket's next data-available
    // event as soon as other events have had their turn. (Reading only here matters: the socket
    // raises no further event after one that was answered without a read.)
    QElapsedTimer round;
    round.start();
    while (m_socket->hasPendingDatagrams() && round.elapsed() < reportRoundMs) {
        const QNetworkDatagram report = m_socket->receiveDatagram();
        // Only this machine and its local network may move the list.
        if (!m_senders.accepts(report.senderAddress()))
            continue;
        int ignored = 0;
        const QList<double> frequencies =
            SdrDxProtocol::reportedFrequencies(report.data(), &ignored);
        if (ignored > 0)
            Q_EMIT reportsIgnored(ignored);
        for (qsizetype i = 0; i < frequencies.size() && i < maxFrequenciesPerReport; ++i)
            Q_EMIT frequencyReported(frequencies[i]);
    }
}

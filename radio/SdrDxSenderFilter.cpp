/*
 * Keeps a list of this machine's interface subnets and tests report senders against it. accepts
 * reads the subnets on first use; when a sender is not found and refreshIntervalMs have passed
 * since the last read, it reads them again and tests once more. A network change is thus picked up
 * without listing the interfaces for every refused datagram.
 */
#include "SdrDxSenderFilter.h"

#include <QNetworkInterface>

namespace {

constexpr qint64 refreshIntervalMs = 5000;

// An IPv4 address that arrived in IPv6 form (::ffff:a.b.c.d) is compared as IPv4.
QHostAddress plain(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace

bool SdrDxSenderFilter::isLocalSender(const QHostAddress& sender, const QList<Subnet>& ownSubnets)
{
    const QHostAddress address = plain(sender);
    if (address.isNull())
        return false;
    if (address.isLoopback())
        return true;
    for (const Subnet& subnet : ownSubnets) {
        // A prefix of length 0 would be the whole Internet, not a local network.
        if (subnet.second > 0 && address.isInSubnet(plain(subnet.first), subnet.second))
            return true;
    }
    return false;
}

QList<SdrDxSenderFilter::Subnet> SdrDxSenderFilter::machineSubnets()
{
    QList<Subnet> subnets;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            // Entries with prefix 0 are left out here as well, though isLocalSender also guards
            // lists built elsewhere.
            if (!entry.ip().isNull() && entry.prefixLength() > 0)
                subnets.append({entry.ip(), entry.prefixLength()});
        }
    }
    return subnets;
}

void SdrDxSenderFilter::refresh()
{
    m_subnets = machineSubnets();
    m_sinceRefresh.start();
}

bool SdrDxSenderFilter::accepts(const QHostAddress& sender)
{
    if (!m_sinceRefresh.isValid())
        refresh();
    if (isLocalSender(sender, m_subnets))
        return true;
    // Example: a refused sender 2 s after a read is refused without reading again; at 6 s the
    // subnets are read again first.
    if (m_sinceRefresh.elapsed() < refreshIntervalMs)
        return false;
    refresh();
    return isLocalSender(sender, m_subnets);
}

#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <utility>

// Decides whose SdrDx frequency reports are used: only those from this machine (a loopback
// address) or from the local network (inside the subnet of one of this machine's interfaces).
class SdrDxSenderFilter
{
public:
    using Subnet = std::pair<QHostAddress, int>; // an address and its prefix length

    // The decision itself, for a sender and a list of subnets.
    static bool isLocalSender(const QHostAddress& sender, const QList<Subnet>& ownSubnets);
    // The subnets of this machine's interfaces that are up.
    static QList<Subnet> machineSubnets();

    // Reads the machine's subnets again.
    void refresh();
    // isLocalSender against the machine's subnets; a sender that is not found makes the subnets
    // be read again (at most every few seconds), in case the network changed.
    bool accepts(const QHostAddress& sender);

private:
    QList<Subnet> m_subnets;
    QElapsedTimer m_sinceRefresh;
};

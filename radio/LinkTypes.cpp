/*
 * Holds the fixed table of link types and looks types up by their stored name. Each row gives the
 * name, label, settings used, whether the link reports frequency or sets mode, its transport,
 * whether traffic is shown in hex, and a factory. The rows live in a static array, so the pointers
 * and references handed out stay valid and can be compared by identity, as RadioControl does.
 */
#include "LinkTypes.h"

#include "radio/GenericLink.h"
#include "radio/IcomLink.h"
#include "radio/RigctlLink.h"
#include "radio/SdrDxLink.h"

#include <array>

namespace {

using S = LinkSetting;

// Fields are set in declaration order: name, label, settings, reportsFrequency, setsMode,
// transport, trafficInHex, create. The None row leaves all but the first three at their defaults,
// so its create is null.
const std::array<LinkType, 5> types{{
    {QLatin1StringView("None"), QLatin1StringView("None"), {}},
    {QLatin1StringView("Generic"), QLatin1StringView("Generic"),
     S::SerialPort | S::BaudRate | S::GenericCommands, true, true, LinkTransport::Serial, false,
     [](const LinkContext& c, QObject* parent) -> RadioLink* {
         return new GenericLink(c.line, c.prefs, parent);
     }},
    {QLatin1StringView("Icom"), QLatin1StringView("Icom"),
     S::SerialPort | S::BaudRate | S::CivBytes | S::CivAddress, true, true, LinkTransport::Serial,
     true,
     [](const LinkContext& c, QObject* parent) -> RadioLink* {
         return new IcomLink(c.line, c.prefs, parent);
     }},
    {QLatin1StringView("SdrDx"), QLatin1StringView("SdrDx"), S::UdpRxPort | S::UdpTxPort, true,
     false, LinkTransport::Udp, false,
     [](const LinkContext& c, QObject* parent) -> RadioLink* {
         // SdrDx gets a function that supplies the datagram destination each time it is called,
         // not a fixed address.
         return new SdrDxLink(c.prefs, c.machine.sdrDxDestination, parent);
     }},
    {QLatin1StringView("Rigctl"), QLatin1StringView("Rigctl"), S::RigHost | S::RigPort, true, true,
     LinkTransport::Tcp, false,
     [](const LinkContext&, QObject* parent) -> RadioLink* { return new RigctlLink(parent); }},
}};

} // namespace

namespace LinkTypes {

std::span<const LinkType> all()
{
    return types;
}

const LinkType* find(QStringView name)
{
    for (const LinkType& type : types) {
        // A linear scan that stops at the first row whose name matches, ignoring case, so "icom"
        // finds the Icom row.
        if (name.compare(type.name, Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

const LinkType& none()
{
    return types.front();
}

bool isNone(QStringView name)
{
    const LinkType* type = find(name);
    // An unknown name and the None row are treated alike: neither gives a link to make.
    return !type || !type->create;
}

QList<LinkChoice> choices()
{
    QList<LinkChoice> rows;
    for (const LinkType& type : types)
        rows.append({QString(type.name), QString(type.label), type.settings});
    return rows;
}

} // namespace LinkTypes

#pragma once

#include "radio/LinkContext.h"
#include "settings/LinkSettings.h"

#include <QLatin1StringView>
#include <QList>
#include <QObject>
#include <QStringView>
#include <span>

class RadioLink;

// How a link reaches its radio.
enum class LinkTransport { None, Serial, Udp, Tcp };

// One way of reaching a radio: everything the rest of the application knows about a type.
struct LinkType {
    // As the preferences file stores it; read without regard to case.
    QLatin1StringView name;
    // The row of the configuration window's pop-up.
    QLatin1StringView label;
    // The settings it uses; the configuration window enables their controls.
    LinkSettings settings;
    bool reportsFrequency = false;
    bool setsMode = false;
    LinkTransport transport = LinkTransport::None;
    // The serial debug window shows its traffic in hexadecimal whatever "Debug In Hex" says.
    bool trafficInHex = false;
    // Makes the link; null for a type without one (None).
    RadioLink* (*create)(const LinkContext& context, QObject* parent) = nullptr;
};

namespace LinkTypes {

// Every type, in the pop-up's order: None, Generic, Icom, SdrDx, Rigctl.
std::span<const LinkType> all();
// The type a stored name stands for, without regard to case; null for an unknown name.
const LinkType* find(QStringView name);
// The type without a link.
const LinkType& none();
// Whether the name gives no radio: "None" or a name of no type.
bool isNone(QStringView name);
// The pop-up's rows for the configuration window.
QList<LinkChoice> choices();

} // namespace LinkTypes

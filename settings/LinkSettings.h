#pragma once

#include <QFlags>
#include <QList>
#include <QString>

// The settings a way of reaching a radio uses: the configuration window enables the controls of
// these, and only these, for the chosen type.
enum class LinkSetting : quint16 {
    SerialPort = 0x001,
    BaudRate = 0x002,
    CivBytes = 0x004,
    CivAddress = 0x008,
    UdpRxPort = 0x010,
    UdpTxPort = 0x020,
    // The Generic command texts, their preset and the reply format.
    GenericCommands = 0x040,
    RigHost = 0x080,
    RigPort = 0x100,
};
Q_DECLARE_FLAGS(LinkSettings, LinkSetting)
Q_DECLARE_OPERATORS_FOR_FLAGS(LinkSettings)

// One row of the configuration window's type pop-up: the name stored in the preferences, the
// text the pop-up shows and the settings that type uses.
struct LinkChoice {
    QString name;
    QString label;
    LinkSettings settings;
};

#pragma once

#include "settings/Preferences.h"

#include <QHostAddress>
#include <QStringList>
#include <functional>

class SerialLine;

// What is taken from the machine for the links: the serial ports present and where SdrDx
// datagrams go.
struct LinkMachine {
    std::function<QStringList()> serialPortNames;
    std::function<QHostAddress()> sdrDxDestination;
};

// What a link is made with: the serial line the serial links share, the application's settings
// (read at every use) and the machine.
struct LinkContext {
    SerialLine& line;
    const Preferences& prefs;
    const LinkMachine& machine;
};

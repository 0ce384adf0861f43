#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// How a broadcast is received: the mode a radio is set to before it is tuned to it.
enum class BroadcastMode : quint8 { AM, USB, LSB, DRM };

namespace BroadcastModes {

// The mode of an entry from its days (field 3), station (field 5), remarks (field 8) and whether
// it is a utility station (persistence code, field 9, 90 and above): USB or LSB where the days
// field says so, DRM where the station or the remarks name DRM, USB for a utility station (whose
// voice is on USB by default), AM otherwise.
BroadcastMode of(QStringView days, QStringView station, QStringView remarks, bool utility);
// "AM", "USB", "LSB", "DRM".
QString name(BroadcastMode mode);

} // namespace BroadcastModes

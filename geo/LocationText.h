#pragma once

#include "LatLon.h"

#include <QString>
#include <QStringView>

#include <optional>

// The listener's location as typed: a Maidenhead locator (4 or 6 characters, "JO65ab") or a
// latitude and a longitude. The coordinates are two numbers, latitude first, each in decimal
// degrees with a sign ("51.5, -0.12") or a hemisphere letter ("51.5N 0.12W"), or in degrees,
// minutes and optional seconds ("51°30'N 0°07'W", "51 30 N 0 07 W", EiBi's "51N30-00W07").
// North and east are positive.
namespace LocationText {

enum class State {
    Invalid,      // cannot become a location by typing more
    Intermediate, // not a location yet, but may become one
    Acceptable,   // a location, or empty (no location)
};

// The location written in text; nothing for an empty or unreadable text.
std::optional<LatLon> parse(QStringView text);

// For a field validated as typed: empty and complete texts are acceptable.
State validate(QStringView text);

// A latitude and longitude as the map and tool tips show them: "51°30′N 0°07′W".
QString format(LatLon point);

} // namespace LocationText

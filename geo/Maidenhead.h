#pragma once

#include "LatLon.h"

#include <QStringView>

#include <optional>

// The Maidenhead locator of radio amateurs: a field of two letters A to R (20 by 10 degrees), a
// square of two digits (2 by 1 degrees), optionally a subsquare of two letters A to X (5 by 2.5
// minutes). Letters may be of either case. A locator stands for the centre of its square or
// subsquare.
namespace Maidenhead {

// The centre of a 4- or 6-character locator; nothing for any other text.
std::optional<LatLon> toLatLon(QStringView locator);

// Whether text is the beginning of a locator (empty included): what can still become valid as
// more characters are typed.
bool canBecomeValid(QStringView text);

} // namespace Maidenhead

/*
 * Reads Maidenhead locators one character at a time. characterValue gives each position's index:
 * letters A–R, then digits, then letters A–X. toLatLon and canBecomeValid both reject at the first
 * -1.
 */
#include "Maidenhead.h"

namespace {

// The 0-based position of c in the range first..last, either case; -1 outside it.
int letterIndex(QChar c, char first, char last)
{
    // Comparing in upper case makes lower-case letters read the same. The result is the offset
    // from first.
    const char16_t upper = c.toUpper().unicode();
    if (upper < char16_t(first) || upper > char16_t(last))
        return -1;
    return upper - first;
}

int digitIndex(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// The value of character i of a locator, -1 when it does not belong there.
int characterValue(QStringView text, qsizetype i)
{
    switch (i) {
    case 0:
    case 1:
        return letterIndex(text.at(i), 'A', 'R');
    case 2:
    case 3:
        return digitIndex(text.at(i));
    case 4:
    case 5:
        return letterIndex(text.at(i), 'A', 'X');
    default:
        return -1;
    }
}

} // namespace

namespace Maidenhead {

std::optional<LatLon> toLatLon(QStringView locator)
{
    if (locator.size() != 4 && locator.size() != 6)
        return std::nullopt;
    int values[6] = {};
    for (qsizetype i = 0; i < locator.size(); ++i) {
        values[i] = characterValue(locator, i);
        if (values[i] < 0)
            return std::nullopt;
    }
    // For example, "JO65" gives J=9, O=14, 6 and 5. That makes lon -180+180+12 = 12 and lat
    // -90+140+5 = 55, and adding half a square gives the centre 55.5, 13.
    double lon = -180.0 + values[0] * 20.0 + values[2] * 2.0;
    double lat = -90.0 + values[1] * 10.0 + values[3] * 1.0;
    if (locator.size() == 4)
        return LatLon{lat + 0.5, lon + 1.0};
    // Each subsquare step is 5 minutes of longitude and 2.5 of latitude. Half a subsquare is added
    // to reach its centre.
    lon += values[4] * (5.0 / 60.0) + 2.5 / 60.0;
    lat += values[5] * (2.5 / 60.0) + 1.25 / 60.0;
    return LatLon{lat, lon};
}

bool canBecomeValid(QStringView text)
{
    // Any text of up to 6 valid characters passes, including an empty text and a 5-character one.
    if (text.size() > 6)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (characterValue(text, i) < 0)
            return false;
    }
    return true;
}

} // namespace Maidenhead

#pragma once

#include <cmath>
#include <limits>

#include <QStringView>

// Text to number the way the schedule, the settings and the protocols read numbers: the number at
// the start of the text (optional sign, digits, optional fraction), 0 when there is none.
namespace NumericText {

double leadingNumber(QStringView text);

// leadingNumber with the fraction dropped (toward zero), clamped to the Int32 range.
int leadingInt(QStringView text);

// A Double made whole by dropping its fraction, clamped to the Int32 range (NaN gives 0). Inline:
// the frequency search asks it for every entry.
inline int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (value <= lo)
        return std::numeric_limits<int>::min();
    if (value >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace NumericText

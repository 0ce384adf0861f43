#pragma once

#include <QStringView>

// Text to number the way the schedule, the settings and the protocols read numbers: the number at
// the start of the text (optional sign, digits, optional fraction), 0 when there is none.
namespace NumericText {

double leadingNumber(QStringView text);

// leadingNumber with the fraction dropped (toward zero), clamped to the Int32 range.
int leadingInt(QStringView text);

// A Double made whole by dropping its fraction, clamped to the Int32 range (NaN gives 0).
int truncateToInt(double value);

} // namespace NumericText

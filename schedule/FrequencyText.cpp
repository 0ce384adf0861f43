/*
 * Rounds to whole hertz, then prints the shortest digits: 7245.2500001 gives 7245.25.
 */
#include "FrequencyText.h"

#include <QLocale>
#include <cmath>

namespace FrequencyText {

QString fromKHz(double kHz)
{
    return QString::number(std::round(kHz * 1000) / 1000, 'f', QLocale::FloatingPointShortest);
}

} // namespace FrequencyText

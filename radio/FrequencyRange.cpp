#include "FrequencyRange.h"

namespace FrequencyRange {

bool isReceivable(double kHz)
{
    // NaN fails both comparisons; the infinities fail one.
    return kHz >= lowestKHz && kHz <= highestKHz;
}

} // namespace FrequencyRange

/*
 * Turns a reported frequency into whole kHz: rounded to compare reports, truncated to remember
 * them.
 */
#include "FrequencyFollowing.h"

#include "schedule/NumericText.h"

#include <cmath>

namespace FrequencyFollowing {

int roundedKHz(double kHz)
{
    return NumericText::truncateToInt(std::abs(kHz + 0.5));
}

int truncatedKHz(double kHz)
{
    return NumericText::truncateToInt(kHz);
}

} // namespace FrequencyFollowing

/*
 * Reduces frequencies to whole kilohertz, rounded (7245.5 gives 7246) or truncated, and tells
 * whether two whole values differ by at most 1.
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

bool isNearby(int entryKHz, int k)
{
    return std::abs(static_cast<long long>(entryKHz) - k) < 2;
}

} // namespace FrequencyFollowing

#pragma once

#include <cmath>

// How the list follows a frequency the radio reported.
namespace FrequencyFollowing {

// The reported frequency in whole kHz, rounded with halves upwards: the whole-number part of
// |kHz + 0.5|.
int roundedKHz(double kHz);

// The whole-number part of the reported frequency, as the window remembers it.
int truncatedKHz(double kHz);

// Whether a broadcast on entryKHz (exact, as the schedule gives it) belongs in the list refilled
// for k: from k - 1 to k + 1 kHz.
inline bool isNearby(double entryKHz, int k)
{
    return std::abs(entryKHz - k) <= 1.0;
}

// Whether a report is the radio confirming a tuning to tunedKHz: less than half a kHz off (an
// Icom radio reports about 50 Hz above the frequency set).
inline bool confirms(double reportedKHz, double tunedKHz)
{
    return std::abs(reportedKHz - tunedKHz) < 0.5;
}

} // namespace FrequencyFollowing

#pragma once

// The frequencies a receiver can be tuned to and a report may name: finite, from 1 kHz to
// 2,000,000 kHz (2 GHz). Anything else a radio or a program sends is noise, not a frequency.
namespace FrequencyRange {

inline constexpr double lowestKHz = 1.0;
inline constexpr double highestKHz = 2000000.0;

bool isReceivable(double kHz);

} // namespace FrequencyRange

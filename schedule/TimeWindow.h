#pragma once

namespace TimeWindow {

// Whether the time of day t (HHMM) lies in the window from s to e, both ends included; a window
// with e < s runs across midnight. Inline: the list asks it for every entry at every rebuild.
constexpr bool TimeIsBetweenTwoTimes(int t, int s, int e)
{
    if (e < s)
        return t >= s || t <= e;
    return s <= t && t <= e;
}

} // namespace TimeWindow

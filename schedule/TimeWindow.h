#pragma once

namespace TimeWindow {

// The end of a window from s to e as it is judged: an end of 0000 after a later start is the end
// of the day, the same as 2400.
constexpr int endOf(int s, int e)
{
    return e == 0 && s > 0 ? 2400 : e;
}

// Whether the time of day t (HHMM) lies in the window from s to e, both ends included; a window
// with e < s runs across midnight, and an end of 0000 is 2400. Inline: the list asks it for every
// entry at every rebuild.
constexpr bool TimeIsBetweenTwoTimes(int t, int s, int e)
{
    e = endOf(s, e);
    if (e < s)
        return t >= s || t <= e;
    return s <= t && t <= e;
}

} // namespace TimeWindow

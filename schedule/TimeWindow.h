#pragma once

namespace TimeWindow {

// Whether the time of day t (HHMM) lies in the window from s to e, both ends included; a window
// with e < s runs across midnight.
bool TimeIsBetweenTwoTimes(int t, int s, int e);

} // namespace TimeWindow

/*
 * Tests whether an HHMM time lies in a window that may cross midnight.
 */
#include "TimeWindow.h"

namespace TimeWindow {

bool TimeIsBetweenTwoTimes(int t, int s, int e)
{
    if (e < s)
        return t >= s || t <= e;
    return s <= t && t <= e;
}

} // namespace TimeWindow

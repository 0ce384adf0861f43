/*
 * Turns HHMM start and end times into minute spans of the UTC day, splitting a window across
 * midnight into its evening part and its after-midnight part.
 */
#include "BarSpans.h"

#include "schedule/TimeWindow.h"

#include <algorithm>

int BarSpans::minuteOfDay(int hhmm)
{
    if (hhmm <= 0)
        return 0;
    // Minutes above 59 are held to 59 and the result to 1440: 2575 gives 25*60+59 = 1559, held to
    // 1440.
    return std::min(1440, hhmm / 100 * 60 + std::min(59, hhmm % 100));
}

QList<MinuteSpan> BarSpans::of(int startTime, int endTime)
{
    MinuteSpan parts[2];
    const int n = of(startTime, endTime, parts);
    return QList<MinuteSpan>(parts, parts + n);
}

int BarSpans::of(int startTime, int endTime, MinuteSpan* parts)
{
    const int from = minuteOfDay(startTime);
    const int to = minuteOfDay(TimeWindow::endOf(startTime, endTime));
    if (to == from) {
        parts[0] = {std::min(from, 1439), std::min(from, 1439) + 1, false};
        return 1;
    }
    if (to > from) {
        parts[0] = {from, to, false};
        return 1;
    }
    int n = 0;
    if (from < 1440)
        parts[n++] = {from, 1440, false};
    if (to > 0)
        parts[n++] = {0, to, true};
    if (n == 0)
        parts[n++] = {1439, 1440, false};
    return n;
}

#include "BarSpans.h"

#include "schedule/TimeWindow.h"

#include <algorithm>

int BarSpans::minuteOfDay(int hhmm)
{
    if (hhmm <= 0)
        return 0;
    return std::min(1440, hhmm / 100 * 60 + std::min(59, hhmm % 100));
}

QList<MinuteSpan> BarSpans::of(int startTime, int endTime)
{
    const int from = minuteOfDay(startTime);
    const int to = minuteOfDay(TimeWindow::endOf(startTime, endTime));
    if (to == from)
        return {{std::min(from, 1439), std::min(from, 1439) + 1, false}};
    if (to > from)
        return {{from, to, false}};
    QList<MinuteSpan> parts;
    if (from < 1440)
        parts.append({from, 1440, false});
    if (to > 0)
        parts.append({0, to, true});
    if (parts.isEmpty())
        parts.append({1439, 1440, false});
    return parts;
}

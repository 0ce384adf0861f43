/*
 * Keeps the shown stretch of minutes inside the day while it is zoomed or panned.
 */
#include "TimeAxis.h"

#include <algorithm>

void TimeAxis::setFirst(double minute)
{
    m_first = std::clamp(minute, 0.0, dayMinutes - m_span);
}

void TimeAxis::zoomAt(double anchor, double factor)
{
    if (factor > 0)
        setSpan(m_span / factor, anchor);
}

void TimeAxis::setSpan(double minutes, double anchor)
{
    const double span = std::clamp(minutes, minSpan, dayMinutes);
    // The anchor's place as a fraction of the old span, kept for the new one: first 0, span 1440,
    // anchor 720, new span 720 gives first 360.
    const double fraction = m_span > 0 ? (anchor - m_first) / m_span : 0;
    m_span = span;
    setFirst(anchor - fraction * span);
}

void TimeAxis::ensureVisible(double from, double to)
{
    if (to - from >= m_span || from < m_first)
        setFirst(from);
    else if (to > last())
        setFirst(to - m_span);
}

#pragma once

// The time axis of the timeline: which minutes of the UTC day are shown across a width of pixels.
// The whole day at most, one hour at least; the shown stretch always lies within the day.
class TimeAxis
{
public:
    static constexpr double dayMinutes = 1440;
    static constexpr double minSpan = 60;

    double first() const { return m_first; }
    double span() const { return m_span; }
    double last() const { return m_first + m_span; }

    // x from the left edge of a width for a minute of the day, and back.
    double x(double minute, double width) const { return (minute - m_first) * width / m_span; }
    double minuteAt(double x, double width) const { return m_first + x * m_span / width; }

    void setFirst(double minute);
    // Zooms by factor (above 1 shows fewer minutes) keeping the minute at anchor where it is.
    void zoomAt(double anchor, double factor);
    void setSpan(double minutes, double anchor);
    void panBy(double minutes) { setFirst(m_first + minutes); }
    // Pans as little as it takes to show from..to, or its start when it is longer than the span.
    void ensureVisible(double from, double to);

private:
    double m_first = 0;
    double m_span = dayMinutes;
};

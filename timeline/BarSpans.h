#pragma once

#include <QList>

// A stretch of the UTC day in minutes, from (included) to (excluded), 0 to 1440.
struct MinuteSpan {
    int from = 0;
    int to = 0;
    // The part after midnight of a window across midnight: the broadcast began the day before.
    bool beganDayBefore = false;
    bool operator==(const MinuteSpan&) const = default;
};

// Where a broadcast's bar lies on the 24 hours of the timeline, from its HHMM start and end as
// the schedule table holds them and as OnAirRule judges them: an end of 0000 after a later start
// is the end of the day; a window whose end is before its start runs across midnight and is drawn
// in two parts, the evening one first; a start equal to its end is one minute long. Times out of
// range are held to the day.
namespace BarSpans {

int minuteOfDay(int hhmm);
QList<MinuteSpan> of(int startTime, int endTime);
// The same into parts (room for two); returns how many.
int of(int startTime, int endTime, MinuteSpan* parts);

} // namespace BarSpans

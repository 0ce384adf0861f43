#pragma once

#include "schedule/Season.h"

#include <QByteArrayView>
#include <optional>

// Whether a downloaded page is a schedule at all, so that an error page or a captive portal's
// HTML never replaces the saved schedule.
namespace ScheduleContent {

// True when some line (lines end at LF or CR) carries the schedule's fields: at least seven
// ";"-separated fields, field 1 beginning with a digit (the frequency) and field 2 with four
// digits (the start of the time, HHMM). Empty content is not a schedule.
bool isSchedule(QByteArrayView content);

// True when the last line after the header that is not blank is not a broadcast (as
// ScheduleParser::isBroadcast judges it): the file stops mid-line, as a transfer cut short does.
bool isCutShort(QByteArrayView content);

// The season a schedule is for, judged by its content: the newest "last heard" note ("[0626]",
// June 2026, in the stop-date field) lies in that season or in the one before it; of the two, the
// one whose first day is the more common start date, and whose last day (or the next season's
// first) the more common stop date, is taken (the earlier on a tie). No season without such a
// note.
std::optional<Season> season(QByteArrayView content);

} // namespace ScheduleContent

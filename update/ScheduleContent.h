#pragma once

#include <QByteArrayView>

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

} // namespace ScheduleContent

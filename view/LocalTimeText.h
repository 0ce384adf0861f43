#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// UTC times as the listener's clock reads them, in the computer's time zone.
namespace LocalTimeText {

// The clock under the list: "0929 UTC · 10:29 CET"; only "0929 UTC" when the zone is UTC itself.
QString clock(const QDateTime& now, const QTimeZone& zone);

// The local start and end of a broadcast that runs from start to end (HHMM, UTC; 2400 is the end
// of the day, an end before the start is on the next day) on the UTC date given:
// "10:00–12:00 CET", "01:30 CET–03:30 CEST" across a change of the clocks, "all day" from 0000 to
// 2400. Empty for a time that is not HHMM.
QString broadcast(int start, int end, QDate utcDate, const QTimeZone& zone);

} // namespace LocalTimeText

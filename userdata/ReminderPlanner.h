#pragma once

#include "Favourite.h"
#include "FavouriteMatcher.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

struct ScheduleTable;

// What a favourite does for one start of a broadcast.
enum class ReminderAction { Remind = 0, Tune = 1 };

// A start that was already acted on, kept (in the user database) so that it never fires twice.
struct FiredStart {
    qint64 favouriteId = 0;
    qint64 startMinute = 0; // UTC minutes since the epoch
    ReminderAction action = ReminderAction::Remind;

    bool operator==(const FiredStart&) const = default;
};
inline size_t qHash(const FiredStart& f, size_t seed = 0)
{
    return qHashMulti(seed, f.favouriteId, f.startMinute, int(f.action));
}
using FiredStarts = QSet<FiredStart>;

struct PlannedEvent {
    ReminderAction action = ReminderAction::Remind;
    int favourite = -1; // index into the favourites planned for
    qint64 favouriteId = 0;
    int entry = -1;  // the schedule entry of this start
    QDateTime start; // UTC
    QDateTime end;   // UTC
    QDateTime at;    // when it fires: the reminder's minutes before the start, or the start
    // A tune that another favourite starting at the same minute (marked earlier) has taken.
    bool tuneTaken = false;

    FiredStart fired() const { return {favouriteId, start.toSecsSinceEpoch() / 60, action}; }
};

struct ReminderPlan {
    QList<PlannedEvent> due;          // to act on now, earliest first
    std::optional<PlannedEvent> next; // the first one after now
};

// When the reminders and tunes of favourites fall, from the days, dates and seasons of the
// entries they match (a broadcast across midnight counts on the day it began). Whatever is due
// at now and not fired yet is due, but only while its broadcast is still ahead or on the air: after
// a suspend or a clock jump the starts that have ended are let go. One start of a favourite fires
// once per action, whatever number of entries (parallel frequencies) it has. Of two tunes
// starting at the same minute the favourite marked first tunes; the other is marked as taken.
namespace ReminderPlanner {

ReminderPlan plan(const ScheduleTable& table, const Favourites& favourites,
                  const FavouriteMarks& marks, const FiredStarts& fired, const QDateTime& now);

// "Next: BBC 5875 kHz at 1800, in 12 min" (the time to the start of the broadcast); empty for
// none.
QString nextText(const std::optional<PlannedEvent>& next, const ScheduleTable& table,
                 const QDateTime& now);
// "in 12 min", "in 2 h 5 min", "in 3 days"; "now" at or past the moment.
QString inText(const QDateTime& now, const QDateTime& moment);

} // namespace ReminderPlanner

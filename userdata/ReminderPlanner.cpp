/*
 * Works out which reminders and tunes of favourites are due now and which single one comes next,
 * by walking each favourite's matched schedule entries over a table of UTC days built once per
 * call. plan() first fills that day table, then keeps two results: a list of due starts and the
 * one earliest future start. Due starts are then thinned to one per favourite, start and action,
 * sorted by firing time, and each tune is marked as taken when an earlier-claimed tune holds its
 * start minute. inText() and nextText() turn a planned start into status text.
 */
#include "ReminderPlanner.h"

#include "schedule/JudgedDate.h"
#include "schedule/ScheduleTable.h"
#include "schedule/TimeWindow.h"

#include <algorithm>
#include <array>

namespace {

// Weekly broadcasts recur within a week; those tied to dates of the month or year are looked for
// this many days ahead.
constexpr int weeklyLookahead = 8;
// Also sizes the day table: 40 + 2 = 42 days, which is yesterday plus 41 days from today.
constexpr int datedLookahead = 40;

// Per-date values computed once, so each entry's walk over the days only compares.
struct Day {
    qint64 midnight = 0; // UTC minutes since the epoch
    JudgedDate date;
    quint8 seasonsOnAir = 0;
};

// Turns an hhmm time into minutes of the day, e.g. 1830 gives 18 * 60 + 30 = 1110.
int minutesOf(int hhmm)
{
    return hhmm / 100 * 60 + hhmm % 100;
}

} // namespace

ReminderPlan ReminderPlanner::plan(const ScheduleTable& table, const Favourites& favourites,
                                   const FavouriteMarks& marks, const FiredStarts& fired,
                                   const QDateTime& now)
{
    ReminderPlan plan;
    const QDateTime utcNow = now.toUTC();
    // An invalid now gives an empty plan, with nothing due and no next.
    if (!utcNow.isValid())
        return plan;
    // In whole minutes since the epoch: a minute that has begun counts as now.
    const qint64 nowMinute = utcNow.toSecsSinceEpoch() / 60;

    // Day 0 is yesterday: a broadcast across midnight that began then may still be on.
    const QDate today = utcNow.date();
    // Midnight of today, UTC, in minutes since the epoch. Each day below is a whole 1440 minutes
    // from it, so days[0] is todayMinute - 1440.
    const qint64 todayMinute = QDateTime(today, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() / 60;
    std::array<Day, datedLookahead + 2> days;
    for (int d = 0; d < int(days.size()); ++d) {
        const QDate date = today.addDays(d - 1);
        days[d].midnight = todayMinute + qint64(d - 1) * 24 * 60;
        days[d].date = JudgedDate::of(date);
        days[d].seasonsOnAir = ActiveSeasons::onAirIn(days[d].date.seasonHalf);
    }

    struct Found {
        ReminderAction action;
        int favourite;
        int entry;
        qint64 start, end, at; // minutes since the epoch
    };
    QList<Found> due;
    std::optional<Found> next;
    // Lets an empty fired set skip the hash lookups.
    const bool anyFired = !fired.isEmpty();

    // Bounded by both lists: entriesOfFavourite.at(f) holds the schedule entries matched by
    // favourite f.
    for (int f = 0; f < favourites.size() && f < marks.entriesOfFavourite.size(); ++f) {
        const Favourite& fav = favourites.at(f);
        if (!fav.reminder.isActive())
            continue;
        // A negative lead time is clamped to 0, so the reminder falls at the start itself.
        const int remindMinutes = std::max(0, fav.reminder.minutesBefore);
        for (const int e : marks.entriesOfFavourite.at(f)) {
            const BroadcastDays bdays = table.dayMaskArray.at(e);
            const ActiveSeasons seasons = table.activeSeasonsArray.at(e);
            if (bdays.mask() == 0 || seasons.isNever())
                continue;
            const BroadcastDates& dates = table.datesArray.at(e);
            const int start = table.startTimeArray.at(e);
            const int startMinutes = minutesOf(start);
            // An end before the start means the broadcast crosses midnight. For example, start
            // 2300 and end 0100 give 1380 and 60, so the end becomes 1500 and the length 120. A
            // zero length is raised to 1, so the start minute still counts as on air.
            int endMinutes = minutesOf(TimeWindow::endOf(start, table.endTimeArray.at(e)));
            if (endMinutes < startMinutes)
                endMinutes += 24 * 60;
            const int length = std::max(1, endMinutes - startMinutes);
            // Weekly broadcasts with no date limits need 8 days. Every other entry gets 40.
            const int lookahead = bdays.kind() == BroadcastDays::Kind::Weekly && dates.isAlways()
                                      ? weeklyLookahead
                                      : datedLookahead;

            // Runs to lookahead + 1 because index 0 is yesterday. For a weekly entry that is
            // indices 0 to 9.
            for (int d = 0; d <= lookahead + 1 && d < int(days.size()); ++d) {
                const Day& day = days[d];
                const qint64 begins = day.midnight + startMinutes;
                // Drops a start whose broadcast has already ended, even if its reminder never
                // fired. For example, begins 1000 and length 60 at now 1060 is skipped.
                if (begins + length <= nowMinute)
                    continue;
                // begins - remindMinutes is the earlier of this day's two firing times, and later
                // days only start later. So once it passes the current next, no later day of this
                // entry can be due or come first.
                if (next && begins - remindMinutes > next->at)
                    break; // nothing of this day or later comes first
                if (!seasons.isIn(day.seasonsOnAir) || !bdays.includes(day.date) ||
                    !dates.includes(day.date))
                    continue;
                bool later = false;
                for (const ReminderAction action : {ReminderAction::Remind, ReminderAction::Tune}) {
                    if (action == ReminderAction::Remind ? !fav.reminder.remind
                                                         : !fav.reminder.tuneAtStart)
                        continue;
                    const qint64 at =
                        action == ReminderAction::Remind ? begins - remindMinutes : begins;
                    if (anyFired && fired.contains({fav.id, begins, action}))
                        continue;
                    const Found found{action, f, e, begins, begins + length, at};
                    // Due includes a reminder whose time has passed while its broadcast still
                    // runs. For example, a reminder at 1055 for a broadcast from 1060 to 1120,
                    // with now at 1070, is still due.
                    if (at <= nowMinute) {
                        due.append(found);
                    } else {
                        later = true;
                        if (!next || at < next->at)
                            next = found;
                    }
                }
                // A future action was found on this day, so every later day of this entry fires
                // later still: it can be neither due nor next.
                if (later)
                    break;
            }
        }
    }

    // Converts the minute counts back to UTC date-times by multiplying by 60 seconds.
    auto eventOf = [&](const Found& found) {
        PlannedEvent event;
        event.action = found.action;
        event.favourite = found.favourite;
        event.favouriteId = favourites.at(found.favourite).id;
        event.entry = found.entry;
        event.start = QDateTime::fromSecsSinceEpoch(found.start * 60, Qt::UTC);
        event.end = QDateTime::fromSecsSinceEpoch(found.end * 60, Qt::UTC);
        event.at = QDateTime::fromSecsSinceEpoch(found.at * 60, Qt::UTC);
        return event;
    };
    if (next)
        plan.next = eventOf(*next);
    // One start of a favourite acts once, through its first entry (parallel frequencies).
    QSet<FiredStart> seen;
    // due is in discovery order: favourites in list order, then entries in marks order. The first
    // entry met for a given favourite id, start minute and action is kept.
    for (const Found& found : due) {
        const PlannedEvent event = eventOf(found);
        if (!seen.contains(event.fired())) {
            seen.insert(event.fired());
            plan.due.append(event);
        }
    }

    // Ties on firing time go to the lower favourite id, so the order does not depend on discovery
    // order.
    std::sort(plan.due.begin(), plan.due.end(), [](const PlannedEvent& a, const PlannedEvent& b) {
        if (a.at != b.at)
            return a.at < b.at;
        return a.favouriteId < b.favouriteId;
    });

    // One tune per start minute: one fired before, or the favourite marked first, has it.
    QSet<qint64> tunedMinutes;
    // Seeded with the start minutes of tunes already fired, by any favourite, so those minutes are
    // already claimed.
    for (const FiredStart& f : fired)
        if (f.action == ReminderAction::Tune)
            tunedMinutes.insert(f.startMinute);
    // Pointers into plan.due stay valid only because plan.due is not resized until the loop below
    // ends.
    QList<PlannedEvent*> tunes;
    for (PlannedEvent& event : plan.due)
        if (event.action == ReminderAction::Tune)
            tunes.append(&event);
    // Stable, so tunes with equal ids keep their firing-time order. The lowest id claims each
    // minute first.
    std::stable_sort(tunes.begin(), tunes.end(), [](const PlannedEvent* a, const PlannedEvent* b) {
        return a->favouriteId < b->favouriteId;
    });
    for (PlannedEvent* event : tunes) {
        const qint64 minute = event->start.toSecsSinceEpoch() / 60;
        // For example, ids 3 and 7 both tuning at minute M with nothing fired: id 3 gets false and
        // claims M, and id 7 gets true.
        event->tuneTaken = tunedMinutes.contains(minute);
        tunedMinutes.insert(minute);
    }
    return plan;
}

QString ReminderPlanner::inText(const QDateTime& now, const QDateTime& moment)
{
    // Rounds a positive gap up to whole minutes: 1 s and 60 s both give 1, and 61 s gives 2. Gaps
    // of up to 59 s in the past truncate to 0 and read as now.
    const qint64 minutes = (now.secsTo(moment) + 59) / 60;
    if (minutes <= 0)
        return QStringLiteral("now");
    if (minutes < 60)
        return QStringLiteral("in %1 min").arg(minutes);
    // For example, 125 minutes gives "in 2 h 5 min", and 120 gives "in 2 h".
    if (minutes < 24 * 60) {
        const qint64 h = minutes / 60;
        const qint64 m = minutes % 60;
        return m == 0 ? QStringLiteral("in %1 h").arg(h)
                      : QStringLiteral("in %1 h %2 min").arg(h).arg(m);
    }
    // Whole days, truncated: 2879 minutes is still "in 1 day".
    const qint64 daysAhead = minutes / (24 * 60);
    return daysAhead == 1 ? QStringLiteral("in 1 day")
                          : QStringLiteral("in %1 days").arg(daysAhead);
}

QString ReminderPlanner::nextText(const std::optional<PlannedEvent>& next,
                                  const ScheduleTable& table, const QDateTime& now)
{
    // An entry index outside the table also gives the empty text. The time shown is to the
    // broadcast's start, not to the firing time.
    if (!next || next->entry < 0 || next->entry >= table.size())
        return {};
    return QStringLiteral("Next: %1 %2 kHz at %3, %4")
        .arg(table.stationArray.at(next->entry), kHzText(table.freqArray.at(next->entry)),
             hhmmText(table.startTimeArray.at(next->entry)), inText(now, next->start));
}

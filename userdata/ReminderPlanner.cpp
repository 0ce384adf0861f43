#include "ReminderPlanner.h"

#include "schedule/JudgedDate.h"
#include "schedule/ScheduleTable.h"
#include "schedule/TimeWindow.h"

#include <algorithm>

namespace {

// Weekly broadcasts recur within a week; those tied to dates of the month or year are looked for
// this many days ahead.
constexpr int weeklyLookahead = 8;
constexpr int datedLookahead = 40;

struct Day {
    QDateTime midnight; // UTC
    JudgedDate date;
    quint8 seasonsOnAir = 0;
};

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
    if (!utcNow.isValid())
        return plan;

    // Day 0 is yesterday: a broadcast across midnight that began then may still be on.
    const QDate today = utcNow.date();
    QList<Day> days;
    days.reserve(datedLookahead + 2);
    for (int d = -1; d <= datedLookahead; ++d) {
        const QDate date = today.addDays(d);
        Day day;
        day.midnight = QDateTime(date, QTime(0, 0), Qt::UTC);
        day.date = JudgedDate::of(date);
        day.seasonsOnAir = ActiveSeasons::onAirIn(day.date.seasonHalf);
        days.append(day);
    }

    QSet<FiredStart> planned;
    for (int f = 0; f < favourites.size() && f < marks.entriesOfFavourite.size(); ++f) {
        const Favourite& fav = favourites.at(f);
        if (!fav.reminder.isActive())
            continue;
        const qint64 remindSecs = qint64(std::max(0, fav.reminder.minutesBefore)) * 60;
        for (const int e : marks.entriesOfFavourite.at(f)) {
            const BroadcastDays bdays = table.dayMaskArray.at(e);
            const ActiveSeasons seasons = table.activeSeasonsArray.at(e);
            if (bdays.mask() == 0 || seasons.isNever())
                continue;
            const BroadcastDates& dates = table.datesArray.at(e);
            const int start = table.startTimeArray.at(e);
            const int startMinutes = minutesOf(start);
            int endMinutes = minutesOf(TimeWindow::endOf(start, table.endTimeArray.at(e)));
            if (endMinutes < startMinutes)
                endMinutes += 24 * 60;
            const qint64 lengthSecs = std::max(1, endMinutes - startMinutes) * 60;
            const int lookahead = bdays.kind() == BroadcastDays::Kind::Weekly && dates.isAlways()
                                      ? weeklyLookahead
                                      : datedLookahead;

            for (int d = 0; d <= lookahead + 1 && d < days.size(); ++d) {
                const Day& day = days.at(d);
                if (!seasons.isIn(day.seasonsOnAir) || !bdays.includes(day.date) ||
                    !dates.includes(day.date))
                    continue;
                PlannedEvent event;
                event.favourite = f;
                event.favouriteId = fav.id;
                event.entry = e;
                event.start = day.midnight.addSecs(qint64(startMinutes) * 60);
                event.end = event.start.addSecs(lengthSecs);
                if (event.end <= utcNow)
                    continue;
                bool later = false;
                for (const ReminderAction action : {ReminderAction::Remind, ReminderAction::Tune}) {
                    if (action == ReminderAction::Remind ? !fav.reminder.remind
                                                         : !fav.reminder.tuneAtStart)
                        continue;
                    event.action = action;
                    event.at = action == ReminderAction::Remind ? event.start.addSecs(-remindSecs)
                                                                : event.start;
                    const FiredStart key = event.fired();
                    if (fired.contains(key) || planned.contains(key))
                        continue;
                    planned.insert(key);
                    if (event.at <= utcNow) {
                        plan.due.append(event);
                    } else {
                        later = true;
                        if (!plan.next || event.at < plan.next->at)
                            plan.next = event;
                    }
                }
                if (later)
                    break;
            }
        }
    }

    std::sort(plan.due.begin(), plan.due.end(), [](const PlannedEvent& a, const PlannedEvent& b) {
        if (a.at != b.at)
            return a.at < b.at;
        return a.favouriteId < b.favouriteId;
    });

    // One tune per start minute: one fired before, or the favourite marked first, has it.
    QSet<qint64> tunedMinutes;
    for (const FiredStart& f : fired)
        if (f.action == ReminderAction::Tune)
            tunedMinutes.insert(f.startMinute);
    QList<PlannedEvent*> tunes;
    for (PlannedEvent& event : plan.due)
        if (event.action == ReminderAction::Tune)
            tunes.append(&event);
    std::stable_sort(tunes.begin(), tunes.end(), [](const PlannedEvent* a, const PlannedEvent* b) {
        return a->favouriteId < b->favouriteId;
    });
    for (PlannedEvent* event : tunes) {
        const qint64 minute = event->start.toSecsSinceEpoch() / 60;
        event->tuneTaken = tunedMinutes.contains(minute);
        tunedMinutes.insert(minute);
    }
    return plan;
}

QString ReminderPlanner::inText(const QDateTime& now, const QDateTime& moment)
{
    const qint64 minutes = (now.secsTo(moment) + 59) / 60;
    if (minutes <= 0)
        return QStringLiteral("now");
    if (minutes < 60)
        return QStringLiteral("in %1 min").arg(minutes);
    if (minutes < 24 * 60) {
        const qint64 h = minutes / 60;
        const qint64 m = minutes % 60;
        return m == 0 ? QStringLiteral("in %1 h").arg(h)
                      : QStringLiteral("in %1 h %2 min").arg(h).arg(m);
    }
    const qint64 daysAhead = minutes / (24 * 60);
    return daysAhead == 1 ? QStringLiteral("in 1 day")
                          : QStringLiteral("in %1 days").arg(daysAhead);
}

QString ReminderPlanner::nextText(const std::optional<PlannedEvent>& next,
                                  const ScheduleTable& table, const QDateTime& now)
{
    if (!next || next->entry < 0 || next->entry >= table.size())
        return {};
    return QStringLiteral("Next: %1 %2 kHz at %3, %4")
        .arg(table.stationArray.at(next->entry), kHzText(table.freqArray.at(next->entry)),
             hhmmText(table.startTimeArray.at(next->entry)), inText(now, next->start));
}

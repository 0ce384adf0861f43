/*
 * Keeps the favourites and fired reminder starts loaded from the user database in memory, and
 * writes every change back to it. Each change to the table or to the favourites calls rematch to
 * recompute the marks, then check. check asks ReminderPlanner for due events, records them as
 * fired, emits remind and tuneRequested, and publishes the next reminder's text. startMinuteChecks
 * arms a single-shot timer whose timeout runs check and arms it again for just after the next
 * minute.
 */
#include "FavouritesService.h"

#include "FavouritesCsv.h"
#include "schedule/LocalFile.h"
#include "schedule/ScheduleTable.h"

namespace {

// Fired starts are kept this long: longer than any broadcast lasts.
constexpr qint64 keepFiredMinutes = 2 * 24 * 60;

} // namespace

FavouritesService::FavouritesService(const QString& folder, Clock clock, QObject* parent)
    : QObject(parent), m_db(std::make_unique<UserDatabase>(folder)), m_clock(std::move(clock))
{
    m_favourites = m_db->favourites();
    m_fired = m_db->firedStarts();
    m_timer.setSingleShot(true);
    // The timer is re-armed from the clock on every timeout instead of repeating every 60 s. That
    // way each check lands just after a minute begins even when a check runs late.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        check();
        armTimer();
    });
}

FavouritesService::~FavouritesService() = default;

void FavouritesService::setSchedule(const ScheduleTable* table)
{
    m_table = table;
    // rematch must come first, because check plans from m_marks.
    rematch();
    check();
}

void FavouritesService::rematch()
{
    // With no table, no entry is marked and every favourite counts as not in season.
    m_marks = m_table ? FavouriteMatcher::match(*m_table, m_favourites) : FavouriteMarks();
    if (!m_table)
        m_marks.notInSeason = int(m_favourites.size());
}

std::optional<Favourite> FavouritesService::favouriteOf(int entry) const
{
    const int f = m_marks.favouriteOf(entry);
    // Indexes in the marks point into m_favourites. An index outside it gives no favourite.
    if (f < 0 || f >= m_favourites.size())
        return std::nullopt;
    return m_favourites.at(f);
}

bool FavouritesService::toggleBroadcast(int entry)
{
    return toggle(entry, Favourite::Kind::Broadcast);
}

bool FavouritesService::toggleStation(int entry)
{
    return toggle(entry, Favourite::Kind::Station);
}

bool FavouritesService::toggle(int entry, Favourite::Kind kind)
{
    if (!m_table || entry < 0 || entry >= m_table->size() || !isAvailable())
        return false;
    Favourite wanted = kind == Favourite::Kind::Station ? Favourite::stationOf(*m_table, entry)
                                                        : Favourite::broadcastOf(*m_table, entry);
    // A favourite the entry already is (a broadcast favourite found on a moved frequency too)
    // of that kind is taken away.
    const int current = m_marks.favouriteOf(entry);
    std::optional<qint64> existing;
    // The favourite the entry is marked with is preferred when it is of the asked kind. So
    // toggling a broadcast now on 5880 removes the favourite marked on 5875, even though sameAs
    // would not match the two. Only otherwise is an equal favourite searched for.
    if (current >= 0 && m_favourites.at(current).kind == kind)
        existing = m_favourites.at(current).id;
    for (const Favourite& f : std::as_const(m_favourites))
        if (!existing && f.sameAs(wanted))
            existing = f.id;
    if (existing) {
        removeFavourite(*existing);
        // After a removal the entry is no longer a favourite of this kind, so the result is false.
        return false;
    }
    // A new favourite takes the configured default minutes, while remind and tune stay off.
    wanted.reminder.minutesBefore = m_defaultMinutes;
    wanted.created = m_clock().toUTC();
    const std::optional<qint64> id = m_db->addFavourite(wanted);
    // If the database refuses the row, memory and marks stay unchanged.
    if (!id)
        return false;
    wanted.id = *id;
    m_favourites.append(wanted);
    rematch();
    check();
    Q_EMIT favouritesChanged();
    return true;
}

bool FavouritesService::removeFavourite(qint64 id)
{
    if (!m_db->removeFavourite(id))
        return false;
    m_favourites.removeIf([id](const Favourite& f) { return f.id == id; });
    // The fired starts of the removed favourite are dropped together with it.
    m_fired.removeIf([id](const FiredStart& f) { return f.favouriteId == id; });
    rematch();
    check();
    Q_EMIT favouritesChanged();
    return true;
}

bool FavouritesService::setReminder(qint64 id, const ReminderSettings& reminder)
{
    if (!m_db->setReminder(id, reminder))
        return false;
    for (Favourite& f : m_favourites)
        if (f.id == id)
            f.reminder = reminder;
    // A reminder does not affect matching, so only check runs.
    check();
    Q_EMIT favouritesChanged();
    return true;
}

FavouritesService::ImportResult FavouritesService::importCsv(const QString& path)
{
    ImportResult result;
    if (!isAvailable()) {
        result.message = unavailableNote();
        return result;
    }
    const LocalFile::Content content = LocalFile::readRegular(path, FavouritesCsv::maxBytes);
    if (!content.ok()) {
        result.message =
            QStringLiteral("Nothing was imported: the file %1 %2.").arg(path, content.reason);
        return result;
    }
    const FavouritesCsv::Parsed parsed = FavouritesCsv::parse(content.bytes);
    if (parsed.malformed) {
        result.message =
            QStringLiteral("Nothing was imported: the file %1 %2.").arg(path, parsed.error);
        return result;
    }
    const UserDatabase::AddedCount added = m_db->addFavourites(parsed.favourites);
    if (!added.ok) {
        result.message = QStringLiteral("Nothing was imported: the database could not be "
                                        "written (%1).")
                             .arg(m_db->lastError());
        return result;
    }
    result.ok = true;
    result.added = added.added;
    result.alreadyPresent = added.alreadyPresent;
    result.unreadable = parsed.unreadable;
    result.message =
        FavouritesCsv::importSummary(result.added, result.alreadyPresent, result.unreadable);
    // The list is reloaded from the database only when something was added, so new favourites
    // carry their stored ids.
    if (added.added > 0) {
        m_favourites = m_db->favourites();
        rematch();
        check();
        Q_EMIT favouritesChanged();
    }
    return result;
}

QString FavouritesService::exportCsv(const QString& path) const
{
    const LocalFile::Written written =
        LocalFile::writeAtomic(path, FavouritesCsv::write(m_favourites));
    if (written.written)
        return {};
    return QStringLiteral("Could not write %1: %2").arg(path, written.error);
}

ReminderNotice FavouritesService::noticeOf(const PlannedEvent& event, const QDateTime& now) const
{
    ReminderNotice notice;
    // Needs m_table to be set. check, its only caller here, tests that first.
    const ScheduleTable& t = *m_table;
    const int e = event.entry;
    notice.favouriteId = event.favouriteId;
    notice.entry = e;
    notice.kHz = t.freqArray.at(e);
    notice.title =
        QStringLiteral("%1 %2 kHz at %3")
            .arg(t.stationArray.at(e), kHzText(notice.kHz), hhmmText(t.startTimeArray.at(e)));
    const QString code = t.langArray.at(e);
    // Falls back to the raw code when there is no name function or it returns empty.
    QString language = m_languageName ? m_languageName(code) : code;
    if (language.isEmpty())
        language = code;
    const QString when =
        event.start > now
            ? QStringLiteral("starts %1").arg(ReminderPlanner::inText(now, event.start))
            : QStringLiteral("on the air since %1").arg(hhmmText(t.startTimeArray.at(e)));
    QString body = language.isEmpty() ? when : language + QStringLiteral(", ") + when;
    if (event.action == ReminderAction::Tune) {
        if (event.tuneTaken)
            body += QStringLiteral(". Not tuned: a favourite marked earlier starts at the "
                                   "same minute.");
        else if (!m_radioWorking)
            body += QStringLiteral(". Not tuned: no radio link is working.");
        else
            body += QStringLiteral(". Tuned to %1 kHz.").arg(kHzText(notice.kHz));
        // The notice offers Tune only when an earlier favourite took the automatic tune at that
        // minute.
        notice.offerTune = event.tuneTaken;
    }
    notice.body = body;
    return notice;
}

void FavouritesService::check()
{
    const QDateTime now = m_clock().toUTC();
    QString next;
    if (m_table && isAvailable() && !m_favourites.isEmpty()) {
        const ReminderPlan plan =
            ReminderPlanner::plan(*m_table, m_favourites, m_marks, m_fired, now);
        if (!plan.due.isEmpty()) {
            QList<FiredStart> fired;
            // The in-memory set and the database are updated before any signal is emitted.
            for (const PlannedEvent& event : plan.due)
                fired.append(event.fired());
            for (const FiredStart& f : fired)
                m_fired.insert(f);
            // Works in minutes since the epoch: with now at minute 29,000,000, starts before
            // 28,997,120 are forgotten in both the database and memory.
            const qint64 forgetBefore = now.toSecsSinceEpoch() / 60 - keepFiredMinutes;
            m_db->recordFired(fired, forgetBefore);
            m_fired.removeIf([&](const FiredStart& f) { return f.startMinute < forgetBefore; });
            for (const PlannedEvent& event : plan.due) {
                const bool tunes =
                    event.action == ReminderAction::Tune && !event.tuneTaken && m_radioWorking;
                Q_EMIT remind(noticeOf(event, now));
                if (tunes)
                    Q_EMIT tuneRequested(m_table->freqArray.at(event.entry), event.entry);
            }
        }
        next = ReminderPlanner::nextText(plan.next, *m_table, now);
    }
    // The signal is emitted only on a change. The text is empty when there is no table, no
    // database or no favourite.
    if (next != m_nextText) {
        m_nextText = next;
        Q_EMIT nextReminderChanged(m_nextText);
    }
}

void FavouritesService::startMinuteChecks()
{
    check();
    armTimer();
}

void FavouritesService::armTimer()
{
    const QTime t = m_clock().time();
    // For example, at 12:34:20.250 this is 60000 − 20250 = 39750 ms. The extra 500 ms makes the
    // timer fire at 12:35:00.500, safely past the boundary.
    const int msToNextMinute = 60000 - (t.second() * 1000 + t.msec());
    m_timer.start(msToNextMinute + 500);
}

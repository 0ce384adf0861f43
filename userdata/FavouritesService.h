#pragma once

#include "Favourite.h"
#include "FavouriteMatcher.h"
#include "ReminderNotice.h"
#include "ReminderPlanner.h"
#include "UserDatabase.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

struct ScheduleTable;

// The favourites and reminders of the listener for the window: owns the user database, matches
// the favourites to the listed schedule, and checks the reminders once a minute against a clock
// it is given. Everything here keeps working without a database (isAvailable() false): there are
// then simply no favourites, and unavailableNote() says why.
class FavouritesService : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // folder: where Orbelle.sqlite lives (QStandardPaths::AppDataLocation); clock: now, in any
    // time zone.
    FavouritesService(const QString& folder, Clock clock, QObject* parent = nullptr);
    ~FavouritesService() override;

    bool isAvailable() const { return m_db->isAvailable(); }
    QString unavailableNote() const { return m_db->unavailableNote(); }

    // The listed schedule (kept by the caller, alive while set; nullptr for none). Call it again
    // whenever the table changes.
    void setSchedule(const ScheduleTable* table);

    const Favourites& favourites() const { return m_favourites; }
    const FavouriteMarks& marks() const { return m_marks; }
    bool isFavourite(int entry) const { return m_marks.isFavourite(entry); }
    // The favourite an entry is, if any.
    std::optional<Favourite> favouriteOf(int entry) const;
    // "Moved from 5875 kHz" for a broadcast favourite found on another frequency.
    QString movedText(int entry) const { return m_marks.movedText(entry); }
    QString notInSeasonText() const { return m_marks.notInSeasonText(); }
    QString nextReminderText() const { return m_nextText; }

    // The star of a row: the entry's broadcast (Ctrl+D) or its whole station (Ctrl+Shift+D)
    // becomes a favourite, or stops being one. True when it is one afterwards.
    bool toggleBroadcast(int entry);
    bool toggleStation(int entry);
    bool removeFavourite(qint64 id);
    bool setReminder(qint64 id, const ReminderSettings& reminder);
    // What a new favourite starts with (the configuration's default minutes).
    void setDefaultReminderMinutes(int minutes) { m_defaultMinutes = minutes; }
    int defaultReminderMinutes() const { return m_defaultMinutes; }

    // Whether a tune at start can reach a radio now; when not, its notice says so.
    void setRadioLinkWorking(bool working) { m_radioWorking = working; }
    // Turns a language code of the schedule into its name for notices ("E" -> "English").
    void setLanguageNames(std::function<QString(const QString&)> name)
    {
        m_languageName = std::move(name);
    }

    struct ImportResult {
        bool ok = false;
        QString message; // for a message box or the status bar
        int added = 0;
        int alreadyPresent = 0;
        int unreadable = 0;
    };
    ImportResult importCsv(const QString& path);
    // Empty on success, else the sentence of what went wrong.
    QString exportCsv(const QString& path) const;

    // Checks once a minute, just after each minute begins by the clock, until destroyed.
    void startMinuteChecks();

public Q_SLOTS:
    // Acts on the reminders and tunes due now and updates the next one.
    void check();

Q_SIGNALS:
    void remind(const ReminderNotice& notice);
    void tuneRequested(double kHz, int entry);
    void nextReminderChanged(const QString& text);
    void favouritesChanged();

private:
    bool toggle(int entry, Favourite::Kind kind);
    void rematch();
    ReminderNotice noticeOf(const PlannedEvent& event, const QDateTime& now) const;
    void armTimer();

    std::unique_ptr<UserDatabase> m_db;
    Clock m_clock;
    const ScheduleTable* m_table = nullptr;
    Favourites m_favourites;
    FavouriteMarks m_marks;
    FiredStarts m_fired;
    QString m_nextText;
    int m_defaultMinutes = 5;
    bool m_radioWorking = true;
    std::function<QString(const QString&)> m_languageName;
    QTimer m_timer;
};

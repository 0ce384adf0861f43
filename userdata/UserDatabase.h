#pragma once

#include "Favourite.h"
#include "ReminderPlanner.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// The listener's own data: favourites, their reminders and the starts already acted on, in one
// SQLite database, Orbelle.sqlite in the folder given (the application data folder; tests give a
// temporary one). The schema's version is PRAGMA user_version; the numbered migrations of
// UserDatabaseMigrations bring an older file up to date, each in one transaction, as is every
// change. The database runs in WAL mode.
//
// A file that cannot be used (not a regular file, read-only, not SQLite, cut short, failing its
// integrity check, written by a newer version) is never written, migrated or replaced: the
// database is then unavailable and unavailableNote() says why in a sentence for the status bar.
class UserDatabase
{
public:
    static constexpr const char* fileName = "Orbelle.sqlite";

    explicit UserDatabase(const QString& folder);
    ~UserDatabase();
    UserDatabase(const UserDatabase&) = delete;
    UserDatabase& operator=(const UserDatabase&) = delete;

    bool isAvailable() const { return m_available; }
    // "Favourites are off: ... Orbelle.sqlite is read-only; it is left as it is."; empty while
    // available.
    QString unavailableNote() const { return m_note; }
    // The same reason without the favourites: ".../Orbelle.sqlite is read-only; it is left as it
    // is.", for the other users of the file (the reception log); empty while available.
    QString unavailableReason() const { return m_reason; }
    QString path() const { return m_path; }
    int schemaVersion() const { return m_version; }
    static int latestVersion();

    // In the order they were marked.
    Favourites favourites() const;
    // The new favourite's id; nullopt when it failed or the same favourite is there already.
    std::optional<qint64> addFavourite(const Favourite& favourite);
    bool removeFavourite(qint64 id);
    bool setReminder(qint64 id, const ReminderSettings& reminder);

    struct AddedCount {
        bool ok = false; // false: nothing was changed
        int added = 0;
        int alreadyPresent = 0;
    };
    // All or nothing, in one transaction.
    AddedCount addFavourites(const Favourites& favourites);

    FiredStarts firedStarts() const;
    // Records starts acted on and forgets those that began before forgetBeforeMinute.
    bool recordFired(const QList<FiredStart>& fired, qint64 forgetBeforeMinute);

    // Runs change in one transaction: committed when it returns true, else rolled back.
    bool transaction(const std::function<bool(QSqlDatabase&)>& change);
    QSqlDatabase database() const { return m_db; }
    QString lastError() const { return m_lastError; }

private:
    void open();
    bool checkFile(bool& existed);
    bool checkReadOnly();
    bool migrate();
    void refuse(const QString& why);

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_available = false;
    int m_version = 0;
    QString m_note;
    QString m_reason;
    mutable QString m_lastError;
};

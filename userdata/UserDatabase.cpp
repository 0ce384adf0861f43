#include "UserDatabase.h"

#include "UserDatabaseMigrations.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

namespace {

// Qt registers connections by name for the whole process, so each instance takes a fresh number.
// The counter is atomic, so instances made on different threads still get distinct names.
QAtomicInteger<quint64> connectionCount;

// The first 100 bytes of an SQLite file: its header.
constexpr qint64 headerSize = 100;
// The explicit length keeps the trailing NUL byte, so all 16 bytes are compared.
const QByteArray sqliteMagic("SQLite format 3\0", 16);

// Runs sql on query and, on failure, copies the driver's error text into error.
bool exec(QSqlQuery& query, const QString& sql, QString& error)
{
    if (query.exec(sql))
        return true;
    error = query.lastError().text();
    return false;
}

} // namespace

// Relies on the migration list being non-empty and in ascending version order.
int UserDatabase::latestVersion()
{
    return userDatabaseMigrations().constLast().version;
}

// The object is usable only if open() succeeded; callers check isAvailable().
UserDatabase::UserDatabase(const QString& folder)
    : m_path(QDir(folder).filePath(QString::fromLatin1(fileName))),
      m_connectionName(QStringLiteral("orbelle-user-%1").arg(++connectionCount))
{
    open();
}

UserDatabase::~UserDatabase()
{
    // Every QSqlDatabase handle to the connection, m_db included, is released before
    // removeDatabase. Qt keeps a connection that is still referenced.
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void UserDatabase::refuse(const QString& why)
{
    // m_reason reads "<path> <why>; it is left as it is.", and m_note prefixes it for the status
    // bar. Closing m_db keeps later calls from writing through it.
    m_available = false;
    m_reason = QStringLiteral("%1 %2; it is left as it is.").arg(m_path, why);
    m_note = QStringLiteral("Favourites are off: ") + m_reason;
    if (m_db.isValid())
        m_db.close();
}

// What can be told of the file without SQLite, which must not be let near a file that is not
// one of its own (it would take an empty or odd file for a new database).
bool UserDatabase::checkFile(bool& existed)
{
    const QFileInfo info(m_path);
    // A dangling symbolic link counts as existing, so it is refused below rather than replaced by
    // a new file.
    existed = info.exists() || info.isSymLink();
    if (!existed) {
        // For a new file only the folder is made here; SQLite creates the file itself when the
        // writing connection opens.
        if (!QDir().mkpath(info.absolutePath())) {
            refuse(QStringLiteral("cannot be made, for its folder cannot be"));
            return false;
        }
        return true;
    }
    if (!info.exists()) {
        refuse(QStringLiteral("is a link to nothing"));
        return false;
    }
    if (!info.isFile()) {
        refuse(info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a file"));
        return false;
    }
    // The owner's write bit, not only access(): root may write a file marked read-only.
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)) {
        refuse(QStringLiteral("is read-only"));
        return false;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("cannot be read"));
        return false;
    }
    const qint64 size = file.size();
    // A zero-byte file still goes through checkReadOnly(), since existed is true.
    if (size == 0)
        return true; // SQLite's own empty database
    const QByteArray header = file.read(headerSize);
    // A file shorter than the 16 magic bytes fails here rather than at the length check below.
    if (header.size() < sqliteMagic.size() || !header.startsWith(sqliteMagic)) {
        refuse(QStringLiteral("is not an SQLite database"));
        return false;
    }
    // Between 16 and 99 bytes, the magic is present but the rest of the header is missing.
    if (header.size() < headerSize) {
        refuse(QStringLiteral("is cut short"));
        return false;
    }
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    // SQLite's header stores the page size big-endian at offset 16, and the value 1 stands for
    // 65536. A power of two has no bits in common with itself minus one: for example, 4096 & 4095
    // is 0.
    qint64 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        refuse(QStringLiteral("is damaged"));
        return false;
    }
    // The page count in the header holds when the change counter matches its copy.
    const quint32 pages = qFromBigEndian<quint32>(h + 28);
    // Offsets 24 and 92 hold the change counter and its copy, and offset 28 holds the page count.
    // A size that is not a whole number of pages fails. So does one smaller than the stated page
    // count, e.g. 3 pages of 4096 bytes with a size of 8192. A larger file is accepted.
    const bool pagesValid = qFromBigEndian<quint32>(h + 24) == qFromBigEndian<quint32>(h + 92);
    if (size % pageSize != 0 || (pagesValid && pages > 0 && size < qint64(pages) * pageSize)) {
        refuse(QStringLiteral("is cut short"));
        return false;
    }
    return true;
}

// The integrity check and the version, through a connection that cannot write.
bool UserDatabase::checkReadOnly()
{
    // The separate name keeps this connection apart from the writing one. The inner block destroys
    // db before removeDatabase is called.
    const QString name = m_connectionName + QStringLiteral("-check");
    bool ok = false;
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            why = QStringLiteral("cannot be opened (%1)").arg(db.lastError().text());
        } else {
            QSqlQuery query(db);
            // quick_check returns a single row reading "ok" when it finds no problem; anything
            // else is treated as damage.
            if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
                query.value(0).toString() != QLatin1String("ok")) {
                why = QStringLiteral("is damaged");
            } else if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
                why = QStringLiteral("is damaged");
            } else {
                m_version = query.value(0).toInt();
                // A version above the latest or below zero is refused. An accepted version becomes
                // the point migrate() starts from.
                if (m_version > latestVersion() || m_version < 0)
                    why = QStringLiteral("was written by a newer version of Orbelle");
                else
                    ok = true;
            }
            // The query and the connection are finished before the block ends, so nothing still
            // holds the file when the name is removed.
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        refuse(why);
    return ok;
}

void UserDatabase::open()
{
    // Here the reasons are set without refuse(): m_available stays false and m_db is never opened.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        m_reason = QStringLiteral("Qt's SQLite driver (libqt6sql6-sqlite) is not installed.");
        m_note = QStringLiteral("Favourites are off: ") + m_reason;
        return;
    }
    bool existed = false;
    if (!checkFile(existed))
        return;
    // A new or empty-created file keeps m_version at 0, so every migration runs.
    if (existed && !checkReadOnly())
        return;

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    if (!m_db.open()) {
        refuse(QStringLiteral("cannot be opened (%1)").arg(m_db.lastError().text()));
        return;
    }
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        refuse(QStringLiteral("cannot be written"));
        return;
    }
    QString error;
    // foreign_keys is set per connection in SQLite, and the ON DELETE CASCADE of the reminder
    // tables only acts while it is on.
    if (!exec(query, QStringLiteral("PRAGMA synchronous=NORMAL"), error) ||
        !exec(query, QStringLiteral("PRAGMA foreign_keys=ON"), error)) {
        refuse(QStringLiteral("cannot be set up (%1)").arg(error));
        return;
    }
    query.finish();
    // This is set before migrate() because transaction() does nothing while the database is
    // unavailable.
    m_available = true;
    if (!migrate())
        refuse(QStringLiteral("could not be brought up to date (%1)").arg(m_lastError));
}

bool UserDatabase::migrate()
{
    // Each pending migration and its user_version bump commit together. A failure therefore leaves
    // the file at the last version that committed, and m_version advances only after a commit.
    for (const UserDatabaseMigration& migration : userDatabaseMigrations()) {
        if (migration.version <= m_version)
            continue;
        const bool ok = transaction([&](QSqlDatabase& db) {
            QSqlQuery query(db);
            for (const QString& statement : migration.statements)
                if (!exec(query, statement, m_lastError))
                    return false;
            return exec(query, QStringLiteral("PRAGMA user_version=%1").arg(migration.version),
                        m_lastError);
        });
        if (!ok)
            return false;
        m_version = migration.version;
    }
    return true;
}

// Returns false without touching the file while unavailable. A failed change or commit is rolled
// back. An error text set by change is kept over the driver's text.
bool UserDatabase::transaction(const std::function<bool(QSqlDatabase&)>& change)
{
    if (!m_available)
        return false;
    m_lastError.clear();
    if (!m_db.transaction()) {
        m_lastError = m_db.lastError().text();
        return false;
    }
    if (change(m_db) && m_db.commit())
        return true;
    if (m_lastError.isEmpty())
        m_lastError = m_db.lastError().text();
    m_db.rollback();
    return false;
}

// The LEFT JOIN gives NULL reminder columns for a favourite with no reminder row, leaving
// f.reminder as constructed. Ordering by the AUTOINCREMENT id gives insertion order. kind 1 is a
// station, and any other value a broadcast. m_lastError is mutable so this const reader can record
// a failure.
Favourites UserDatabase::favourites() const
{
    Favourites list;
    if (!m_available)
        return list;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT f.id, f.kind, f.station, f.khz, f.start_time, f.end_time, f.days, f.language,"
            " f.target, f.created, r.remind, r.minutes_before, r.tune_at_start"
            " FROM favourite f LEFT JOIN reminder r ON r.favourite_id = f.id ORDER BY f.id"))) {
        m_lastError = query.lastError().text();
        return list;
    }
    while (query.next()) {
        Favourite f;
        f.id = query.value(0).toLongLong();
        f.kind =
            query.value(1).toInt() == 1 ? Favourite::Kind::Station : Favourite::Kind::Broadcast;
        f.station = query.value(2).toString();
        f.kHz = query.value(3).toDouble();
        f.startTime = query.value(4).toInt();
        f.endTime = query.value(5).toInt();
        f.days = query.value(6).toString();
        f.language = query.value(7).toString();
        f.target = query.value(8).toString();
        f.created = QDateTime::fromSecsSinceEpoch(query.value(9).toLongLong(), Qt::UTC);
        if (!query.isNull(10)) {
            f.reminder.remind = query.value(10).toBool();
            f.reminder.minutesBefore = query.value(11).toInt();
            f.reminder.tuneAtStart = query.value(12).toBool();
        }
        list.append(f);
    }
    return list;
}

namespace {

// A null QString would be bound as NULL.
QString notNull(const QString& s)
{
    // The text columns are NOT NULL, so an empty string is bound in place of a null one.
    return s.isNull() ? QStringLiteral("") : s;
}

// Inserts the favourite unless the same one is there: its id, 0 when it was there, -1 on error.
qint64 insertFavourite(QSqlDatabase& db, const Favourite& in, QString& error)
{
    Favourite f = in;
    // A station favourite has its frequency, times and days zeroed. The unique index over kind,
    // station, khz, times and days then treats two station favourites with the same station as
    // one, whatever those fields held.
    if (f.isStation()) {
        f.kHz = 0;
        f.startTime = f.endTime = 0;
        f.days.clear();
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO favourite (kind, station, khz, start_time, end_time, days, language, target,"
        " created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"));
    query.addBindValue(int(f.kind));
    query.addBindValue(notNull(f.station));
    query.addBindValue(f.kHz);
    query.addBindValue(f.startTime);
    query.addBindValue(f.endTime);
    query.addBindValue(notNull(f.days));
    query.addBindValue(notNull(f.language));
    query.addBindValue(notNull(f.target));
    const QDateTime created = f.created.isValid() ? f.created : QDateTime::currentDateTimeUtc();
    query.addBindValue(created.toSecsSinceEpoch());
    if (!query.exec()) {
        error = query.lastError().text();
        return -1;
    }
    // ON CONFLICT DO NOTHING inserts no row for a duplicate, which shows here as zero rows
    // affected.
    if (query.numRowsAffected() == 0)
        return 0;
    const qint64 id = query.lastInsertId().toLongLong();
    // A reminder row is written only when the settings differ from the default. If it fails,
    // returning -1 makes the transaction roll back the favourite's row too.
    if (f.reminder != ReminderSettings()) {
        QSqlQuery r(db);
        r.prepare(QStringLiteral("INSERT INTO reminder (favourite_id, remind, minutes_before,"
                                 " tune_at_start) VALUES (?, ?, ?, ?)"));
        r.addBindValue(id);
        r.addBindValue(int(f.reminder.remind));
        r.addBindValue(f.reminder.minutesBefore);
        r.addBindValue(int(f.reminder.tuneAtStart));
        if (!r.exec()) {
            error = r.lastError().text();
            return -1;
        }
    }
    return id;
}

} // namespace

// An invalid favourite is refused before any transaction. A duplicate commits an empty change and
// also gives nullopt.
std::optional<qint64> UserDatabase::addFavourite(const Favourite& favourite)
{
    if (!favourite.isValid())
        return std::nullopt;
    qint64 id = -1;
    const bool ok = transaction([&](QSqlDatabase& db) {
        id = insertFavourite(db, favourite, m_lastError);
        return id >= 0;
    });
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

UserDatabase::AddedCount UserDatabase::addFavourites(const Favourites& favourites)
{
    AddedCount count;
    count.ok = transaction([&](QSqlDatabase& db) {
        for (const Favourite& f : favourites) {
            if (!f.isValid())
                return false;
            const qint64 id = insertFavourite(db, f, m_lastError);
            if (id < 0)
                return false;
            // Increments whichever of the two counters the conditional picks.
            ++(id > 0 ? count.added : count.alreadyPresent);
        }
        return true;
    });
    // A rolled-back batch reports zero for both counts, matching the unchanged file.
    if (!count.ok)
        count.added = count.alreadyPresent = 0;
    return count;
}

bool UserDatabase::removeFavourite(qint64 id)
{
    // An unknown id affects no rows, so this returns false and rolls back. With foreign keys on,
    // deleting a favourite also deletes its reminder and fired rows.
    return transaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM favourite WHERE id = ?"));
        query.addBindValue(id);
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
        return query.numRowsAffected() == 1;
    });
}

bool UserDatabase::setReminder(qint64 id, const ReminderSettings& reminder)
{
    return transaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Selecting from favourite inserts nothing for an unknown id, so 0 rows affected gives
        // false. The upsert on favourite_id replaces an existing reminder row in place.
        query.prepare(QStringLiteral(
            "INSERT INTO reminder (favourite_id, remind, minutes_before, tune_at_start)"
            " SELECT id, ?, ?, ? FROM favourite WHERE id = ?"
            " ON CONFLICT (favourite_id) DO UPDATE SET remind = excluded.remind,"
            " minutes_before = excluded.minutes_before, tune_at_start = excluded.tune_at_start"));
        query.addBindValue(int(reminder.remind));
        query.addBindValue(reminder.minutesBefore);
        query.addBindValue(int(reminder.tuneAtStart));
        query.addBindValue(id);
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
        return query.numRowsAffected() == 1;
    });
}

FiredStarts UserDatabase::firedStarts() const
{
    FiredStarts fired;
    if (!m_available)
        return fired;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT favourite_id, start_minute, action FROM reminder_fired"))) {
        m_lastError = query.lastError().text();
        return fired;
    }
    // An action of 1 reads as Tune, and every other value as Remind.
    while (query.next())
        fired.insert({query.value(0).toLongLong(), query.value(1).toLongLong(),
                      query.value(2).toInt() == 1 ? ReminderAction::Tune : ReminderAction::Remind});
    return fired;
}

bool UserDatabase::recordFired(const QList<FiredStart>& fired, qint64 forgetBeforeMinute)
{
    return transaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Old starts are pruned in the same transaction as the new ones are recorded. INSERT OR
        // IGNORE makes recording an already stored start a no-op rather than an error.
        query.prepare(QStringLiteral("DELETE FROM reminder_fired WHERE start_minute < ?"));
        query.addBindValue(forgetBeforeMinute);
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
        query.prepare(QStringLiteral("INSERT OR IGNORE INTO reminder_fired"
                                     " (favourite_id, start_minute, action) VALUES (?, ?, ?)"));
        for (const FiredStart& f : fired) {
            query.addBindValue(f.favouriteId);
            query.addBindValue(f.startMinute);
            query.addBindValue(int(f.action));
            if (!query.exec()) {
                m_lastError = query.lastError().text();
                return false;
            }
        }
        return true;
    });
}

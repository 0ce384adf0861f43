/*
 * Stores the reception log in the reception_log table of a UserDatabase and keeps a HeardIndex of
 * it in step. Removing an entry only sets its deleted flag, so restore can undo it; every read
 * skips flagged rows, purge deletes them for good, and open deletes any left over. Each write runs
 * in a database transaction and then emits entriesAdded, entriesRemoved or entryChanged, and also
 * heardChanged when the heard data can change. Imports read through ReceptionLogCsv and exports
 * write through ReceptionLogCsv or AdifExport, both filtered and ordered by the same LogQuery SQL
 * as the list of ids.
 */
#include "ReceptionLog.h"

#include "AdifExport.h"
#include "ReceptionLogCsv.h"
#include "schedule/LocalFile.h"
#include "userdata/UserDatabase.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// readEntry reads these by position, so this order is what its indices expect.
const QString selectColumns = QStringLiteral(
    "SELECT id, utc, khz, station, country, language, target, site, mode, sinpo, receiver,"
    " antenna, remarks, created FROM reception_log");

// The column of the table, and how the window sorts it (as its index is made).
QString columnName(LogColumn column)
{
    // Indexed in LogColumn's order; these names also go into UPDATE statements, so only these
    // fixed strings reach the SQL as column names.
    static const char* const names[logColumnCount] = {
        "utc",  "khz",  "station", "country",  "language", "target",
        "site", "mode", "sinpo",   "receiver", "antenna",  "remarks",
    };
    return QString::fromLatin1(names[int(column)]);
}

QString sortExpression(LogColumn column)
{
    // Time and frequency sort as numbers; the text columns sort with NOCASE, so "bbc" and "BBC"
    // sort together.
    if (column == LogColumn::Utc || column == LogColumn::KHz)
        return columnName(column);
    return columnName(column) + QStringLiteral(" COLLATE NOCASE");
}

LogEntry readEntry(const QSqlQuery& q)
{
    LogEntry e;
    e.id = q.value(0).toLongLong();
    // Times are stored as whole seconds since the epoch, in UTC.
    e.utc = QDateTime::fromSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC);
    e.kHz = q.value(2).toDouble();
    e.station = q.value(3).toString();
    e.country = q.value(4).toString();
    e.language = q.value(5).toString();
    e.target = q.value(6).toString();
    e.site = q.value(7).toString();
    e.mode = q.value(8).toString();
    // A stored SINPO that does not parse reads as an empty one.
    e.sinpo = Sinpo::parse(q.value(9).toString()).value_or(Sinpo());
    e.receiver = q.value(10).toString();
    e.antenna = q.value(11).toString();
    e.remarks = q.value(12).toString();
    e.created = QDateTime::fromSecsSinceEpoch(q.value(13).toLongLong(), Qt::UTC);
    return e;
}

QString notNull(const QString& s)
{
    // Gives the database an empty string in place of a null one, so the text columns get a string
    // rather than NULL.
    return s.isNull() ? QStringLiteral("") : s;
}

QString likePattern(const QString& text)
{
    QString p = text;
    // The backslash is escaped first so that the backslashes added for % and _ are not doubled;
    // "50%" becomes "%50\%%".
    p.replace(u'\\', QStringLiteral("\\\\"));
    p.replace(u'%', QStringLiteral("\\%"));
    p.replace(u'_', QStringLiteral("\\_"));
    return u'%' + p + u'%';
}

// WHERE and ORDER BY of a query, with the values to bind.
struct QuerySql {
    QString where;
    QString orderBy;
    QVariantList values;
};

QuerySql querySql(const LogQuery& q)
{
    // Only live rows; a search adds a substring match on station, language or remarks and, when
    // the search also parses as a frequency, a range of kHz.
    QuerySql sql;
    sql.where = QStringLiteral(" WHERE deleted = 0");
    const QString search = q.search.trimmed();
    if (!search.isEmpty()) {
        sql.where += QStringLiteral(" AND (station LIKE ? ESCAPE '\\' OR language LIKE ?"
                                    " ESCAPE '\\' OR remarks LIKE ? ESCAPE '\\'");
        const QString pattern = likePattern(search);
        sql.values << pattern << pattern << pattern;
        if (const auto kHz = LogFrequency::parse(search)) {
            sql.where += QStringLiteral(" OR (khz >= ? AND khz < ?)");
            // With decimals the range is half a hertz either side, which finds 7245.5 exactly;
            // without, "5875" takes 5875 up to but not including 5876.
            if (search.contains(u'.')) {
                sql.values << *kHz - 0.0005 << *kHz + 0.0005;
            } else {
                sql.values << *kHz << *kHz + 1;
            }
        }
        // The closing parenthesis keeps the ORs inside the AND, so a match can never bring back a
        // deleted row.
        sql.where += u')';
    }
    const QString dir =
        q.order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // id in the same direction breaks ties, so rows with equal values keep the order they were
    // logged in.
    sql.orderBy = QStringLiteral(" ORDER BY ") + sortExpression(q.sortColumn) + dir +
                  QStringLiteral(", id") + dir;
    return sql;
}

void bindAll(QSqlQuery& query, const QVariantList& values)
{
    // Binds by position, in the order querySql appended the values for its placeholders.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
}

// The ids are numbers, so they can go into the SQL as text; an empty list gives "", and each
// caller returns early on an empty list first.
QString idList(const QList<qint64>& ids)
{
    QString s;
    s.reserve(ids.size() * 8);
    for (qint64 id : ids) {
        if (!s.isEmpty())
            s += u',';
        s += QString::number(id);
    }
    return s;
}

bool insertEntry(QSqlDatabase& db, const LogEntry& e, qint64 created, qint64& id, QString& error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO reception_log (utc, khz, station, country, language, target, site, mode,"
        " sinpo, receiver, antenna, remarks, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    query.addBindValue(e.utc.toSecsSinceEpoch());
    query.addBindValue(e.kHz);
    query.addBindValue(notNull(e.station));
    query.addBindValue(notNull(e.country));
    query.addBindValue(notNull(e.language));
    query.addBindValue(notNull(e.target));
    query.addBindValue(notNull(e.site));
    query.addBindValue(notNull(e.mode));
    query.addBindValue(notNull(e.sinpo.text()));
    query.addBindValue(notNull(e.receiver));
    query.addBindValue(notNull(e.antenna));
    query.addBindValue(notNull(e.remarks));
    query.addBindValue(created);
    if (!query.exec()) {
        error = query.lastError().text();
        return false;
    }
    // The new row's id is what add returns.
    id = query.lastInsertId().toLongLong();
    return true;
}

} // namespace

ReceptionLog::ReceptionLog(const QString& folder, Clock clock, QObject* parent)
    : QObject(parent), m_ownDb(std::make_unique<UserDatabase>(folder)), m_db(m_ownDb.get()),
      m_clock(std::move(clock))
{
    open();
}

ReceptionLog::ReceptionLog(UserDatabase& database, Clock clock, QObject* parent)
    : QObject(parent), m_db(&database), m_clock(std::move(clock))
{
    open();
}

void ReceptionLog::open()
{
    // Without a database the log stays off and the heard index empty.
    if (!m_db->isAvailable())
        return;
    // Rows flagged as removed before this log was opened are deleted here, so restore only reaches
    // rows removed since then.
    m_db->transaction([](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("DELETE FROM reception_log WHERE deleted = 1"));
    });
    loadHeard();
}

ReceptionLog::~ReceptionLog() = default;

bool ReceptionLog::isAvailable() const
{
    return m_db->isAvailable();
}

QString ReceptionLog::unavailableNote() const
{
    if (m_db->isAvailable())
        return QString();
    return QStringLiteral("The reception log is off: ") + m_db->unavailableReason();
}

std::optional<qint64> ReceptionLog::add(const LogEntry& in)
{
    // Works on a normalised copy, so the stored values and the heard index match what text and
    // setText use.
    LogEntry e = in;
    e.normalise();
    if (!e.isValid() || !isAvailable())
        return std::nullopt;
    qint64 id = 0;
    QString error;
    // created is the clock's time in seconds, taken before the insert.
    const qint64 created = m_clock().toSecsSinceEpoch();
    if (!m_db->transaction(
            [&](QSqlDatabase& db) { return insertEntry(db, e, created, id, error); }))
        return std::nullopt;
    // The index is updated in memory rather than reloaded, since one insert changes only one
    // station's summary.
    m_heard.add(e);
    Q_EMIT entriesAdded();
    Q_EMIT heardChanged();
    return id;
}

bool ReceptionLog::setField(qint64 id, LogColumn column, const QString& text)
{
    // entry() gives only a live row, so an unknown or removed id fails here.
    const auto old = entry(id);
    if (!old)
        return false;
    LogEntry e = *old;
    if (!e.setText(column, text))
        return false;
    e.normalise();
    // An edit that normalises to the stored values writes nothing but still counts as done, such
    // as " BBC " over "BBC".
    if (e.sameFields(*old))
        return true;
    QVariant value;
    switch (column) {
    case LogColumn::Utc:
        value = e.utc.toSecsSinceEpoch();
        break;
    case LogColumn::KHz:
        value = e.kHz;
        break;
    default:
        // Text columns are stored as text() writes them; for SINPO that is its text form.
        value = notNull(e.text(column));
    }
    const bool ok = m_db->transaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE reception_log SET %1 = ? WHERE id = ? AND deleted = 0")
                          .arg(columnName(column)));
        query.addBindValue(value);
        query.addBindValue(id);
        // Exactly one live row must change, so a row removed in the meantime makes the edit fail.
        return query.exec() && query.numRowsAffected() == 1;
    });
    if (!ok)
        return false;
    Q_EMIT entryChanged(id);
    // Only station, time and SINPO feed the summaries; both the old and the new station are
    // refreshed, as a rename moves a reception from one to the other.
    if (column == LogColumn::Station || column == LogColumn::Utc || column == LogColumn::Sinpo) {
        refreshHeard({old->station, e.station});
        Q_EMIT heardChanged();
    }
    return true;
}

bool ReceptionLog::setDeleted(const QList<qint64>& ids, bool deleted)
{
    if (ids.isEmpty() || !isAvailable())
        return false;
    QStringList stations;
    int changed = 0;
    const bool ok = m_db->transaction([&](QSqlDatabase& db) {
        // Only rows not yet in the wanted state match, so a repeated call changes nothing and
        // returns false.
        const QString where = QStringLiteral(" WHERE deleted = %1 AND id IN (%2)")
                                  .arg(int(!deleted))
                                  .arg(idList(ids));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // The stations are read before the update, in the same transaction, while the condition
        // still matches those rows.
        if (!query.exec(QStringLiteral("SELECT DISTINCT station FROM reception_log") + where))
            return false;
        while (query.next())
            stations << query.value(0).toString();
        if (!query.exec(QStringLiteral("UPDATE reception_log SET deleted = %1").arg(int(deleted)) +
                        where))
            return false;
        changed = query.numRowsAffected();
        return true;
    });
    if (!ok || changed <= 0)
        return false;
    // Recounting from the table covers both removal and restore; a station whose last live
    // reception was removed drops out of the index.
    refreshHeard(stations);
    if (deleted)
        Q_EMIT entriesRemoved(ids);
    else
        Q_EMIT entriesAdded();
    Q_EMIT heardChanged();
    return true;
}

bool ReceptionLog::remove(const QList<qint64>& ids)
{
    return setDeleted(ids, true);
}

bool ReceptionLog::restore(const QList<qint64>& ids)
{
    return setDeleted(ids, false);
}

bool ReceptionLog::purge(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return true;
    // Only rows already flagged as deleted are matched, so a live entry cannot be purged.
    return m_db->transaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec(
            QStringLiteral("DELETE FROM reception_log WHERE deleted = 1 AND id IN (%1)")
                .arg(idList(ids)));
    });
}

int ReceptionLog::count() const
{
    if (!isAvailable())
        return 0;
    QSqlQuery query(m_db->database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM reception_log WHERE deleted = 0")) ||
        !query.next())
        return 0;
    return query.value(0).toInt();
}

std::optional<LogEntry> ReceptionLog::entry(qint64 id) const
{
    // entries gives only live rows, so an unknown or removed id yields nullopt.
    const LogEntries list = entries({id});
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

LogEntries ReceptionLog::entries(const QList<qint64>& ids) const
{
    LogEntries list;
    if (!isAvailable() || ids.isEmpty())
        return list;
    QSqlQuery query(m_db->database());
    query.setForwardOnly(true);
    if (!query.exec(selectColumns +
                    QStringLiteral(" WHERE deleted = 0 AND id IN (%1)").arg(idList(ids))))
        return list;
    QHash<qint64, LogEntry> byId;
    byId.reserve(ids.size());
    while (query.next()) {
        LogEntry e = readEntry(query);
        byId.insert(e.id, std::move(e));
    }
    list.reserve(byId.size());
    // The result follows the order of ids, not the query's; unknown and removed ids are left out,
    // and an id given twice appears twice.
    for (qint64 id : ids) {
        const auto it = byId.constFind(id);
        if (it != byId.constEnd())
            list.append(*it);
    }
    return list;
}

std::optional<LogEntry> ReceptionLog::lastEntry() const
{
    if (!isAvailable())
        return std::nullopt;
    QSqlQuery query(m_db->database());
    // The highest id is the row stored last, whatever its UTC time.
    if (!query.exec(selectColumns +
                    QStringLiteral(" WHERE deleted = 0 ORDER BY id DESC LIMIT 1")) ||
        !query.next())
        return std::nullopt;
    return readEntry(query);
}

QList<qint64> ReceptionLog::ids(const LogQuery& q) const
{
    QList<qint64> list;
    if (!isAvailable())
        return list;
    const QuerySql sql = querySql(q);
    QSqlQuery query(m_db->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id FROM reception_log") + sql.where + sql.orderBy);
    bindAll(query, sql.values);
    if (!query.exec())
        return list;
    while (query.next())
        list.append(query.value(0).toLongLong());
    return list;
}

bool ReceptionLog::forEach(const LogQuery& q,
                           const std::function<void(const LogEntry&)>& each) const
{
    if (!isAvailable())
        return false;
    const QuerySql sql = querySql(q);
    QSqlQuery query(m_db->database());
    query.setForwardOnly(true);
    query.prepare(selectColumns + sql.where + sql.orderBy);
    bindAll(query, sql.values);
    if (!query.exec())
        return false;
    // Rows go to each one at a time, in the query's order, without being gathered into a list.
    while (query.next())
        each(readEntry(query));
    return true;
}

void ReceptionLog::loadHeard()
{
    // Cleared first, so stations with no live rows left do not keep a summary.
    m_heard.clear();
    QSqlQuery query(m_db->database());
    query.setForwardOnly(true);
    // SQLite takes the bare column sinpo from the row of MAX(utc).
    if (!query.exec(QStringLiteral(
            "SELECT station, COUNT(*), MAX(utc), sinpo FROM reception_log WHERE deleted = 0"
            " GROUP BY station COLLATE NOCASE")))
        return;
    // Grouping by NOCASE gives one row per key, and set with the group's station name lands on
    // that same key, since HeardIndex folds the same letters.
    while (query.next())
        m_heard.set(query.value(0).toString(),
                    {query.value(1).toInt(),
                     QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC),
                     Sinpo::parse(query.value(3).toString()).value_or(Sinpo())});
}

void ReceptionLog::refreshHeard(const QStringList& stations)
{
    QSet<QString> done;
    QSqlQuery query(m_db->database());
    // An aggregate without GROUP BY always returns one row, so a station with no live entries gets
    // a count of 0, and set then removes it.
    query.prepare(QStringLiteral("SELECT COUNT(*), MAX(utc), sinpo FROM reception_log"
                                 " WHERE deleted = 0 AND station = ? COLLATE NOCASE"));
    for (const QString& station : stations) {
        const QString key = HeardIndex::key(station);
        // Names that fold to the same key are queried once, since NOCASE already matches them all;
        // "BBC" renamed to "bbc" is counted once.
        if (done.contains(key))
            continue;
        done.insert(key);
        query.addBindValue(station);
        if (!query.exec() || !query.next())
            continue;
        m_heard.set(station, {query.value(0).toInt(),
                              QDateTime::fromSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC),
                              Sinpo::parse(query.value(2).toString()).value_or(Sinpo())});
    }
}

ReceptionLog::ImportResult ReceptionLog::importCsv(const QString& path)
{
    ImportResult result;
    if (!isAvailable()) {
        result.message = unavailableNote();
        return result;
    }
    // The file is read up to the size limit that ReceptionLogCsv sets.
    const LocalFile::Content content = LocalFile::readRegular(path, ReceptionLogCsv::maxBytes);
    if (!content.ok()) {
        result.message =
            QStringLiteral("Nothing was imported: the file %1 %2.").arg(path, content.reason);
        return result;
    }
    const ReceptionLogCsv::Parsed parsed = ReceptionLogCsv::parse(content.bytes);
    // A malformed file imports none of its rows.
    if (parsed.malformed) {
        result.message =
            QStringLiteral("Nothing was imported: the file %1 %2.").arg(path, parsed.error);
        return result;
    }
    QString error;
    const qint64 created = m_clock().toSecsSinceEpoch();
    const bool ok = m_db->transaction([&](QSqlDatabase& db) {
        QSqlQuery same(db);
        // A duplicate is the same reception as sameReception defines it. The inserts run in the
        // same transaction, so a row repeated within the file also counts as a duplicate.
        same.prepare(QStringLiteral("SELECT 1 FROM reception_log WHERE deleted = 0 AND utc = ?"
                                    " AND khz = ? AND station = ? COLLATE NOCASE LIMIT 1"));
        for (const LogEntry& e : parsed.entries) {
            same.addBindValue(e.utc.toSecsSinceEpoch());
            same.addBindValue(e.kHz);
            same.addBindValue(e.station);
            if (!same.exec()) {
                error = same.lastError().text();
                return false;
            }
            const bool duplicate = same.next();
            // finish releases the SELECT before the insert and before it runs again for the next
            // row.
            same.finish();
            if (duplicate) {
                ++result.duplicates;
                continue;
            }
            qint64 id = 0;
            if (!insertEntry(db, e, created, id, error))
                return false;
            ++result.added;
        }
        return true;
    });
    if (!ok) {
        // The counts are reset to match the message that nothing was imported.
        result.added = result.duplicates = 0;
        result.message = QStringLiteral("Nothing was imported: the database could not be "
                                        "written (%1).")
                             .arg(error.isEmpty() ? m_db->lastError() : error);
        return result;
    }
    result.ok = true;
    result.message = ReceptionLogCsv::importSummary(result.added, result.duplicates);
    // Only an import that added rows reloads the whole heard index and sends the signals; an
    // import of nothing but duplicates changes nothing.
    if (result.added > 0) {
        loadHeard();
        Q_EMIT entriesAdded();
        Q_EMIT heardChanged();
    }
    return result;
}

QString ReceptionLog::writeExport(const QString& path, const QByteArray& bytes) const
{
    // An empty string means the file was written; otherwise writeAtomic's error goes into the
    // message.
    const LocalFile::Written written = LocalFile::writeAtomic(path, bytes);
    if (written.written)
        return QString();
    return QStringLiteral("Could not write %1: %2.").arg(path, written.error);
}

QString ReceptionLog::exportCsv(const QString& path, const LogQuery& query) const
{
    if (!isAvailable())
        return unavailableNote();
    // The whole file is built in memory and written in one go, so a failed read writes nothing to
    // path.
    QByteArray out = ReceptionLogCsv::header();
    if (!forEach(query, [&](const LogEntry& e) { ReceptionLogCsv::appendRecord(out, e); }))
        return QStringLiteral("Could not read the reception log (%1).").arg(m_db->lastError());
    return writeExport(path, out);
}

QString ReceptionLog::exportAdif(const QString& path, const LogQuery& query) const
{
    if (!isAvailable())
        return unavailableNote();
    // The header's creation time comes from the same clock that stamps each entry's created time.
    QByteArray out = AdifExport::header(m_clock());
    if (!forEach(query, [&](const LogEntry& e) { AdifExport::appendRecord(out, e); }))
        return QStringLiteral("Could not read the reception log (%1).").arg(m_db->lastError());
    return writeExport(path, out);
}

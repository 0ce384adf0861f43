#pragma once

#include "HeardIndex.h"
#include "LogEntry.h"
#include "LogQuery.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class UserDatabase;

// The listener's reception log, in the user database (Orbelle.sqlite, table reception_log): every
// change is one transaction; deleting only marks an entry (undone by restore) until purge. It
// keeps a HeardIndex of the stations logged, loaded once and kept up to date by every change.
//
// A database that cannot be used is left as it is (UserDatabase's rule): the log is then
// unavailable, every call does nothing and unavailableNote() says why.
class ReceptionLog : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // folder: where Orbelle.sqlite lives (QStandardPaths::AppDataLocation); clock: now (for the
    // created stamp and the ADIF header). Entries deleted and not restored before are purged.
    ReceptionLog(const QString& folder, Clock clock, QObject* parent = nullptr);
    // Over a database opened already (the favourites' one, to check and open the file once); it
    // must outlive the log.
    ReceptionLog(UserDatabase& database, Clock clock, QObject* parent = nullptr);
    ~ReceptionLog() override;

    bool isAvailable() const;
    // "The reception log is off: .../Orbelle.sqlite is cut short; it is left as it is."
    QString unavailableNote() const;

    // The new entry's id; nullopt when it is not valid or could not be stored.
    std::optional<qint64> add(const LogEntry& entry);
    // Sets one column from text (LogEntry::setText); false when the text is not valid for it.
    bool setField(qint64 id, LogColumn column, const QString& text);
    // Soft delete and its undo.
    bool remove(const QList<qint64>& ids);
    bool restore(const QList<qint64>& ids);
    // Deletes for good those of ids that are deleted.
    bool purge(const QList<qint64>& ids);

    // Entries not deleted.
    int count() const;
    std::optional<LogEntry> entry(qint64 id) const;
    // In the order of ids; ids not found (or deleted) are left out.
    LogEntries entries(const QList<qint64>& ids) const;
    // The entry logged last, for the receiver and antenna of the next.
    std::optional<LogEntry> lastEntry() const;
    QList<qint64> ids(const LogQuery& query) const;
    // Each entry of the query in its order, read one at a time; false when the query failed.
    bool forEach(const LogQuery& query, const std::function<void(const LogEntry&)>& each) const;

    const HeardIndex& heard() const { return m_heard; }

    struct ImportResult {
        bool ok = false;
        QString message; // for a message box
        int added = 0;
        int duplicates = 0;
    };
    // Orbelle's own CSV: all or nothing. An entry the log has already (the same time, frequency
    // and station) is a duplicate and is left out.
    ImportResult importCsv(const QString& path);
    // Empty on success, else the sentence of what went wrong. Written with LocalFile::writeAtomic.
    QString exportCsv(const QString& path, const LogQuery& query = {}) const;
    QString exportAdif(const QString& path, const LogQuery& query = {}) const;

Q_SIGNALS:
    // Entries added (one, or an import) or restored: lists over the log query again.
    void entriesAdded();
    void entriesRemoved(const QList<qint64>& ids);
    void entryChanged(qint64 id);
    // The HeardIndex changed: the schedule list's marks and tooltips.
    void heardChanged();

private:
    void open();
    bool setDeleted(const QList<qint64>& ids, bool deleted);
    void loadHeard();
    void refreshHeard(const QStringList& stations);
    QString writeExport(const QString& path, const QByteArray& bytes) const;

    std::unique_ptr<UserDatabase> m_ownDb;
    UserDatabase* m_db;
    Clock m_clock;
    HeardIndex m_heard;
};

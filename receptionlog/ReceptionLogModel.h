#pragma once

#include "LogEntry.h"
#include "LogQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

class ReceptionLog;

// The log window's table over the database: it holds only the ids of the entries its query
// selects, in the query's order (sorting and searching are SQL over indexed columns), and reads
// the entries themselves a page at a time as the view asks for them, keeping a few pages. Edits
// go to the log field by field; entries the log deletes leave the table at once, entries added
// or restored bring the query to be run again.
class ReceptionLogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int pageSize = 200;
    static constexpr int pagesKept = 16;

    explicit ReceptionLogModel(ReceptionLog& log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The search field's text (LogQuery::search).
    void setSearch(const QString& text);
    const LogQuery& query() const { return m_query; }
    // Runs the query again.
    void reload();

    qint64 idAt(int row) const;
    LogEntry entryAt(int row) const;
    int rowOf(qint64 id) const;

private:
    void removeIds(const QList<qint64>& ids);
    void entryChanged(qint64 id);
    const LogEntry* cached(int row) const;

    ReceptionLog& m_log;
    LogQuery m_query;
    QList<qint64> m_ids;
    mutable QHash<qint64, LogEntry> m_cache;
};

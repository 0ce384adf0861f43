/*
 * A table model that holds only the ids chosen by its LogQuery and fetches entries from
 * ReceptionLog when the view asks for them. The log's signals keep it current: additions run the
 * query again, deletions drop rows in place, and edits invalidate one cached entry and repaint its
 * row. cached() loads the whole page of pageSize rows around a requested row into m_cache. sort
 * and setSearch change m_query and reload, and setData writes through the log and waits for
 * entryChanged.
 */
#include "ReceptionLogModel.h"

#include "ReceptionLog.h"

#include <QSet>

ReceptionLogModel::ReceptionLogModel(ReceptionLog& log, QObject* parent)
    : QAbstractTableModel(parent), m_log(log)
{
    connect(&m_log, &ReceptionLog::entriesAdded, this, &ReceptionLogModel::reload);
    connect(&m_log, &ReceptionLog::entriesRemoved, this, &ReceptionLogModel::removeIds);
    connect(&m_log, &ReceptionLog::entryChanged, this, &ReceptionLogModel::entryChanged);
    m_ids = m_log.ids(m_query);
}

int ReceptionLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int ReceptionLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : logColumnCount;
}

const LogEntry* ReceptionLogModel::cached(int row) const
{
    if (row < 0 || row >= m_ids.size())
        return nullptr;
    auto it = m_cache.constFind(m_ids.at(row));
    if (it == m_cache.constEnd()) {
        // When the cache reaches pagesKept pages it is emptied entirely, not trimmed, before the
        // next page loads.
        if (m_cache.size() >= pageSize * pagesKept)
            m_cache.clear();
        // For example, row 437 gives first = 400, so ids 400 to 599 are read in one call.
        const int first = row / pageSize * pageSize;
        const LogEntries page = m_log.entries(m_ids.mid(first, pageSize));
        for (const LogEntry& e : page)
            m_cache.insert(e.id, e);
        it = m_cache.constFind(m_ids.at(row));
        // The id may have no entry, for example if it was deleted since the query ran. The row
        // then shows empty.
        if (it == m_cache.constEnd())
            return nullptr;
    }
    // The pointer stays valid only until m_cache next changes, so callers use or copy it at once.
    return &*it;
}

QVariant ReceptionLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto column = LogColumn(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == LogColumn::KHz ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                        : QVariant();
    // Edit returns the display text so the editor starts from it. Only Remarks gets a tooltip,
    // showing the full text.
    if (role != Qt::DisplayRole && role != Qt::EditRole &&
        !(role == Qt::ToolTipRole && column == LogColumn::Remarks))
        return {};
    const LogEntry* e = cached(index.row());
    return e ? QVariant(e->text(column)) : QVariant();
}

QVariant ReceptionLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < logColumnCount)
        return logColumnTitle(LogColumn(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ReceptionLogModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ReceptionLogModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // entryChanged signals the row.
    return m_log.setField(idAt(index.row()), LogColumn(index.column()), value.toString());
}

void ReceptionLogModel::sort(int column, Qt::SortOrder order)
{
    // The same column and order return early, which avoids a reload when the view re-applies the
    // current sort indicator.
    if (column < 0 || column >= logColumnCount ||
        (LogColumn(column) == m_query.sortColumn && order == m_query.order))
        return;
    m_query.sortColumn = LogColumn(column);
    m_query.order = order;
    reload();
}

void ReceptionLogModel::setSearch(const QString& text)
{
    if (m_query.search == text)
        return;
    m_query.search = text;
    reload();
}

void ReceptionLogModel::reload()
{
    // The cache is cleared inside the reset so that no view reads entries from the old query's row
    // order.
    beginResetModel();
    m_ids = m_log.ids(m_query);
    m_cache.clear();
    endResetModel();
}

qint64 ReceptionLogModel::idAt(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids.at(row) : 0;
}

LogEntry ReceptionLogModel::entryAt(int row) const
{
    const LogEntry* e = cached(row);
    return e ? *e : LogEntry();
}

int ReceptionLogModel::rowOf(qint64 id) const
{
    return int(m_ids.indexOf(id));
}

void ReceptionLogModel::removeIds(const QList<qint64>& ids)
{
    const QSet<qint64> gone(ids.cbegin(), ids.cend());
    // From the end, one run of neighbouring rows at a time.
    int row = int(m_ids.size()) - 1;
    // The scan runs from the end, so removing a run never shifts rows not yet visited. For ids
    // [a,b,c,d,e] with b, c and e gone, rows 4..4 are removed first, then 1..2. Ids not in the
    // table are ignored.
    while (row >= 0) {
        if (!gone.contains(m_ids.at(row))) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && gone.contains(m_ids.at(first - 1)))
            --first;
        beginRemoveRows({}, first, row);
        for (int r = first; r <= row; ++r)
            m_cache.remove(m_ids.at(r));
        m_ids.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
}

void ReceptionLogModel::entryChanged(qint64 id)
{
    // The cache is dropped before dataChanged so the view rereads the edited entry. A row the
    // query does not show emits nothing.
    m_cache.remove(id);
    const int row = rowOf(id);
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, logColumnCount - 1));
}

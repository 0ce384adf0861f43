/*
 * Holds the schedule list's rows as entry indices with a bold mark, and builds each cell's text,
 * font, tooltip and sort value from the schedule table whenever a view asks. RowOrder decides row
 * order. It compares frequencies and text columns directly and passes every other column to
 * lessThan. setRows and sort order the rows with it, and rowAtOrBefore searches with it, so that
 * search assumes the rows stand in the kept sort. The sort chosen last stays in m_sortColumn and
 * m_sortOrder and is applied again to rows set later. Extras, code names and the local clock feed
 * the star, distance and tooltip cells; their setters announce only the roles and columns they
 * touch.
 */
#include "ScheduleListModel.h"

#include "schedule/FrequencyText.h"
#include "view/LocalTimeText.h"

#include <QLocale>
#include <QtNumeric>
#include <algorithm>
#include <cmath>

namespace {

// Whether one row stands before another, sorted by the column upwards or downwards. The
// frequency and the text columns, the sorts used most, are compared here directly (as lessThan
// compares them).
struct RowOrder {
    // Used only when neither fast path below applies, through lessThan.
    const ScheduleListModel& model;
    // Non-null only when the frequency column is sorted.
    const QList<double>* frequencies;
    // Non-null only for a column that textColumn maps to a field's texts.
    const TextColumn* texts;
    int column;
    bool ascending;

    // Swapping a and b for a descending sort also reverses the entry tie-break. For equal keys and
    // entries 3 and 5, entry 5 comes first. The order stays a strict weak ordering either way.
    bool operator()(const ScheduleListModel::Row& a, const ScheduleListModel::Row& b) const
    {
        const ScheduleListModel::Row& first = ascending ? a : b;
        const ScheduleListModel::Row& second = ascending ? b : a;
        if (frequencies) {
            const double fa = frequencies->at(first.entry);
            const double fb = frequencies->at(second.entry);
            // Ties fall back to the entry index because std::sort is not stable. Without this,
            // equal frequencies would come out in an arbitrary order.
            return fa < fb || (fa == fb && first.entry < second.entry);
        }
        if (texts) {
            const int c =
                texts->at(first.entry).compare(texts->at(second.entry), Qt::CaseInsensitive);
            return c < 0 || (c == 0 && first.entry < second.entry);
        }
        return model.lessThan(first, second, column);
    }
};

// Column -1 has neither a frequency nor a text column, so it reaches lessThan, which finds no key
// and orders by entry.
RowOrder rowOrder(const ScheduleListModel& model, int column, Qt::SortOrder order)
{
    const QList<double>* frequencies =
        column == ScheduleListModel::FrequencyColumn ? &model.table()->freqArray : nullptr;
    return {model, frequencies, model.textColumn(column), column, order == Qt::AscendingOrder};
}

} // namespace

// m_boldFont starts as a default QFont made bold. data() returns it as the font of rows on the
// air.
ScheduleListModel::ScheduleListModel(const ScheduleTable* table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_headings(headings())
{
    m_boldFont.setBold(true);
}

// The row goes at the end whatever the kept sort is.
void ScheduleListModel::appendRow(int entry, bool bold)
{
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append({entry, bold});
    endInsertRows();
}

// The sort runs between the reset signals, so views only ever see the rows already in order.
void ScheduleListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    if (m_sortColumn >= 0)
        std::sort(m_rows.begin(), m_rows.end(), rowOrder(*this, m_sortColumn, m_sortOrder));
    endResetModel();
}

// Changed rows are reported as one span from the first to the last, and only for the font role.
// For example, if rows 2 and 7 change, one signal covers rows 2 to 7. No reset is done, so the
// view's selection and scroll stay.
void ScheduleListModel::remark(const OnAirRule& now)
{
    int first = -1;
    int last = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        const bool bold = now.isOnAir(*m_table, row.entry);
        if (bold == row.bold)
            continue;
        row.bold = bold;
        if (first < 0)
            first = r;
        last = r;
    }
    if (first >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::FontRole});
}

// Only the entry of wanted matters, since the comparison reads nothing else of a row. The entry
// must be a valid table index, because its keys are read with at(). In entry order, rows [2, 5, 9]
// and entry 6 give upper_bound at index 2, so row 1 (entry 5). Entry 1 gives 0 - 1, which is
// raised to 0.
int ScheduleListModel::rowAtOrBefore(int entry) const
{
    const Row wanted{entry, false};
    const auto after = std::upper_bound(m_rows.cbegin(), m_rows.cend(), wanted,
                                        rowOrder(*this, m_sortColumn, m_sortOrder));
    return std::max(0, static_cast<int>(after - m_rows.cbegin()) - 1);
}

// A linear search, since the rows are not kept in entry order.
int ScheduleListModel::rowOf(int entry) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).entry == entry)
            return row;
    }
    return -1;
}

// Returns early when already empty, so views do not reset for nothing.
void ScheduleListModel::clear()
{
    if (m_rows.isEmpty())
        return;
    setRows({});
}

QString ScheduleListModel::frequencyText(double kHz)
{
    return FrequencyText::fromKHz(kHz);
}

// Frequency, Mode, Star, km, Bearing and the entry index have no text column and return nullptr.
// RowOrder's text fast path and lessThan rely on that.
const TextColumn* ScheduleListModel::textColumn(int column) const
{
    switch (column) {
    case StationColumn:
        return &m_table->stationArray;
    case TimeColumn:
        return &m_table->timeArray;
    case CountryColumn:
        return &m_table->ituArray;
    case TargetColumn:
        return &m_table->targetArray;
    case LanguageColumn:
        return &m_table->langArray;
    case DaysColumn:
        return &m_table->daysArray;
    case SiteColumn:
        return &m_table->siteArray;
    }
    return nullptr;
}

QString ScheduleListModel::cellText(int row, int column) const
{
    const int i = m_rows.at(row).entry;
    if (const TextColumn* texts = textColumn(column))
        return texts->at(i);
    switch (column) {
    case FrequencyColumn:
        return frequencyText(m_table->freqArray.at(i));
    case ModeColumn:
        return BroadcastModes::name(m_table->mode(i));
    case StarColumn: {
        // Both callbacks may be empty and are tested before they are called. A row can show the
        // star, the check mark, both, or neither.
        const bool star = m_extras.isFavourite && m_extras.isFavourite(i);
        const bool heard = m_extras.wasHeard && m_extras.wasHeard(i);
        return QString(star ? QStringLiteral("\u2605") : QString()) +
               (heard ? QStringLiteral("\u2713") : QString());
    }
    case KmColumn:
    case BearingColumn: {
        const QList<float>* values = column == KmColumn ? m_extras.km : m_extras.bearing;
        // A missing list, or an entry beyond its end, gives NaN, which shows as an empty cell. A
        // value of 123.6 shows as "124".
        const float value = values ? values->value(i, qQNaN()) : qQNaN();
        return std::isnan(value) ? QString() : QString::number(qRound(value));
    }
    case EntryColumn:
        return QString::number(i);
    }
    return {};
}

QStringList ScheduleListModel::headings()
{
    // One heading per Column, in enum order. The last is empty for the hidden entry column.
    return {QStringLiteral("Station"),
            QStringLiteral("Frequency"),
            QStringLiteral("Time"),
            QStringLiteral("Country"),
            QStringLiteral("Target"),
            QStringLiteral("Language"),
            QStringLiteral("Days"),
            QStringLiteral("Site"),
            QStringLiteral("Mode"),
            QStringLiteral("\u2605"),
            QStringLiteral("km"),
            QStringLiteral("Bearing"),
            QString()};
}

void ScheduleListModel::setHeadings(const QStringList& headings)
{
    // Equal headings emit nothing. A view that measures headings would otherwise recompute its
    // widths for nothing.
    if (headings == m_headings)
        return;
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void ScheduleListModel::setCodeNames(CodeNames names)
{
    m_codeNames = std::move(names);
    // Code names show only in tooltips, so only that role is announced.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::ToolTipRole});
}

void ScheduleListModel::setExtras(EntryExtras extras)
{
    m_extras = std::move(extras);
    extrasChanged();
}

void ScheduleListModel::extrasChanged()
{
    if (m_rows.isEmpty())
        return;
    // Star, km and Bearing are adjacent columns, so one range covers all three.
    Q_EMIT dataChanged(index(0, StarColumn), index(rowCount() - 1, BearingColumn),
                       {Qt::DisplayRole, Qt::ToolTipRole});
    // A sort by the star or the distance follows what changed.
    if (m_sortColumn >= StarColumn && m_sortColumn <= BearingColumn)
        sort(m_sortColumn, m_sortOrder);
}

// Emits nothing. Tooltips are built on request, so the next one uses the new zone and date.
void ScheduleListModel::setLocalClock(const QTimeZone& zone, QDate utcDate)
{
    m_zone = zone;
    m_utcDate = utcDate;
}

QString ScheduleListModel::toolTip(int entry, int column) const
{
    switch (column) {
    case TimeColumn: {
        // Only a whole "HHMM-HHMM" has a start and an end.
        if (m_table->timeArray.at(entry).size() < 9)
            return {};
        // An empty result from the conversion means no tooltip at all, rather than the label
        // alone.
        const QString local = LocalTimeText::broadcast(
            m_table->startTimeArray.at(entry), m_table->endTimeArray.at(entry), m_utcDate, m_zone);
        return local.isEmpty() ? QString() : QStringLiteral("Local time: ") + local;
    }
    case CountryColumn:
        return m_codeNames.countryName(m_table->ituArray.at(entry));
    case TargetColumn:
        return m_codeNames.targetName(m_table->targetArray.at(entry));
    case LanguageColumn:
        return m_codeNames.languageName(m_table->langArray.at(entry));
    case SiteColumn: {
        const QString site = m_extras.siteTip ? m_extras.siteTip(entry) : QString();
        // The extras' site tip wins. The code names' description is used only when it is empty.
        return site.isEmpty() ? m_codeNames.siteDescription(m_table->siteArray.at(entry),
                                                            m_table->ituArray.at(entry))
                              : site;
    }
    case DaysColumn:
        return BroadcastDays::describe(m_table->daysArray.at(entry));
    case StarColumn:
        return m_extras.starTip ? m_extras.starTip(entry) : QString();
    }
    return {};
}

int ScheduleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ScheduleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScheduleListModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index whose row is past the current rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), column);
    case Qt::FontRole:
        // The hidden entry column is never bold.
        if (row.bold && column < EntryColumn)
            return m_boldFont;
        return {};
    case Qt::ToolTipRole: {
        const QString tip = toolTip(row.entry, column);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    // Frequency, entry, km and bearing sort as numbers; every other column sorts by its displayed
    // text. A missing distance gives an invalid QVariant.
    case SortRole:
        if (column == FrequencyColumn)
            return m_table->freqArray.at(row.entry);
        if (column == EntryColumn)
            return row.entry;
        if (column == KmColumn || column == BearingColumn) {
            const QList<float>* values = column == KmColumn ? m_extras.km : m_extras.bearing;
            const float value = values ? values->value(row.entry, qQNaN()) : qQNaN();
            return std::isnan(value) ? QVariant() : QVariant(double(value));
        }
        return cellText(index.row(), column);
    }
    return {};
}

QVariant ScheduleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headings.size())
        return m_headings.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ScheduleListModel::lessThan(const Row& a, const Row& b, int column) const
{
    // c holds a three-way result: negative, zero or positive. Columns matched by no branch, such
    // as the entry column or -1, leave it 0 and fall to entry order.
    int c = 0;
    if (column == FrequencyColumn) {
        const double fa = m_table->freqArray.at(a.entry);
        const double fb = m_table->freqArray.at(b.entry);
        c = fa < fb ? -1 : (fa > fb ? 1 : 0);
    } else if (const TextColumn* texts = textColumn(column)) {
        c = texts->at(a.entry).compare(texts->at(b.entry), Qt::CaseInsensitive);
    } else if (column == KmColumn || column == BearingColumn) {
        // Unknown places sort after every known one.
        const QList<float>* values = column == KmColumn ? m_extras.km : m_extras.bearing;
        const float va = values ? values->value(a.entry, qQNaN()) : qQNaN();
        const float vb = values ? values->value(b.entry, qQNaN()) : qQNaN();
        if (std::isnan(va) != std::isnan(vb))
            c = std::isnan(va) ? 1 : -1;
        else if (!std::isnan(va))
            c = va < vb ? -1 : (va > vb ? 1 : 0);
    } else if (column == StarColumn) {
        // Favourites first.
        const auto star = [this](int entry) {
            return m_extras.isFavourite && m_extras.isFavourite(entry);
        };
        // Gives -1 when a is a favourite and b is not, which puts favourites first.
        c = int(star(b.entry)) - int(star(a.entry));
    } else if (column == ModeColumn) {
        const auto mode = [this](int entry) { return BroadcastModes::name(m_table->mode(entry)); };
        // Unlike the text columns, mode names compare case-sensitively.
        c = mode(a.entry).compare(mode(b.entry));
    }
    if (c != 0)
        return c < 0;
    return a.entry < b.entry;
}

void ScheduleListModel::sort(int column, Qt::SortOrder order)
{
    // The entry column and any column out of range become -1, the file's order.
    m_sortColumn = column >= 0 && column < EntryColumn ? column : -1;
    // The file's order has no direction: the entries upwards.
    m_sortOrder = m_sortColumn >= 0 ? order : Qt::AscendingOrder;
    // With fewer than two rows, the chosen sort is still recorded for later rows, but no layout
    // signals are sent.
    if (m_rows.size() < 2)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Positions are sorted rather than rows, so the old-to-new row map for persistent indexes
    // comes out of the same sort. For rows [A, B, C] sorted to [C, A, B], order_ is [2, 0, 1] and
    // newRowOf is [1, 2, 0], so an index on old row 0 moves to row 1.
    QList<int> order_(m_rows.size());
    for (int i = 0; i < order_.size(); ++i)
        order_[i] = i;
    // A copy, because m_rows is overwritten in place below while the old rows are still read.
    const auto rows = m_rows;
    const auto before = rowOrder(*this, m_sortColumn, m_sortOrder);
    std::sort(order_.begin(), order_.end(), [&](int x, int y) { return before(rows[x], rows[y]); });
    QList<int> newRowOf(rows.size());
    for (int r = 0; r < order_.size(); ++r) {
        m_rows[r] = rows[order_[r]];
        newRowOf[order_[r]] = r;
    }

    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex& idx : persistent)
        moved.append(index(newRowOf[idx.row()], idx.column()));
    changePersistentIndexList(persistent, moved);

    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ScheduleListModel::setListed(const QList<ListedEntry>& listed)
{
    // Row is ListedEntry, so the listed entries become the rows as they are.
    setRows(listed);
}

#pragma once

#include "schedule/ScheduleTable.h"
#include "view/CodeNames.h"
#include "view/EntryExtras.h"
#include "view/ListSelection.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTimeZone>

// The rows of the schedule list: each row is an entry index and its mark (bold = on the air as last
// judged). Cell texts are read from the schedule table when shown. The sort chosen last stays:
// rows set later stand in its order.
class ScheduleListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    // The columns. A column added later takes the next number, so that a sort column and column
    // widths kept in the settings keep their meaning; the view shows it where it belongs (the
    // star first, Mode after Days, km and Bearing last). The entry index column is hidden and
    // always the last.
    enum Column {
        StationColumn,
        FrequencyColumn,
        TimeColumn,
        CountryColumn,
        TargetColumn,
        LanguageColumn,
        DaysColumn,
        SiteColumn,
        ModeColumn,
        StarColumn,
        KmColumn,
        BearingColumn,
        EntryColumn,
        ColumnCount
    };

    // An entry index and its mark.
    using Row = ListedEntry;

    explicit ScheduleListModel(const ScheduleTable* table, QObject* parent = nullptr);

    void appendRow(int entry, bool bold);
    // The rows in the order of the sort chosen last, or as given while the list is unsorted.
    void setRows(QList<Row> rows);
    // The rows a selection listed (see ListSelection).
    void setListed(const QList<ListedEntry>& listed);
    void clear();
    const QList<Row>& rows() const { return m_rows; }
    // How many entries the schedule holds, listed or not.
    int entryCount() const { return m_table ? m_table->size() : 0; }
    const ScheduleTable* table() const { return m_table; }
    int entryAt(int row) const { return m_rows.at(row).entry; }
    QString cellText(int row, int column) const;
    // Judges every row's mark again at that moment; the rows, their order and the view's scroll
    // and selection stay as they are.
    void remark(const OnAirRule& now);
    // The sort chosen last: a column, or -1 for the order the rows were given in.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // The row of the entry, or when it is not listed of the last row that sorts before it; 0 when
    // none does.
    int rowAtOrBefore(int entry) const;
    // The row of the entry, -1 when it is not listed.
    int rowOf(int entry) const;
    void setHeadings(const QStringList& headings);
    // The list's column headings, in column order; the hidden index column has none.
    static QStringList headings();
    // The names shown as tooltips of the Country, Target, Language and Site cells; the Days
    // cell's tooltip says its code in words.
    void setCodeNames(CodeNames names);
    // The star, the distance and bearing, and their tooltips; the cells change at once.
    void setExtras(EntryExtras extras);
    const EntryExtras& extras() const { return m_extras; }
    // The extras changed (a new favourite, another location): the cells are shown again.
    void extrasChanged();
    // The Time cells' tooltips give the broadcast's local start and end on this UTC date.
    void setLocalClock(const QTimeZone& zone, QDate utcDate);
    // A frequency as the list shows it: kHz without trailing zeros (77.5, 7245.5, 9410).
    static QString frequencyText(double kHz);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts the rows and keeps the sort for rows set later; column -1 (or the entry index column)
    // stands for the entries' order in the file.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Whether row a sorts before row b by the column, ascending; ties fall back to the entry
    // index so that every sort is a strict weak ordering.
    bool lessThan(const Row& a, const Row& b, int column) const;
    // The texts of a column that shows a field as written (Station, Time, ...); none for the
    // others.
    const TextColumn* textColumn(int column) const;

private:
    QString toolTip(int entry, int column) const;

    const ScheduleTable* m_table;
    QList<Row> m_rows;
    QStringList m_headings;
    QFont m_boldFont;
    CodeNames m_codeNames;
    EntryExtras m_extras;
    QTimeZone m_zone = QTimeZone::utc();
    QDate m_utcDate;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

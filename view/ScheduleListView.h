#pragma once

#include <QList>
#include <QTableView>

class ScheduleListModel;

// The schedule list: whole rows selected, several at a time (Shift and Ctrl as usual), scrolled by
// whole rows, so the top visible row is the scroll position.
class ScheduleListView : public QTableView
{
    Q_OBJECT
public:
    explicit ScheduleListView(QWidget* parent = nullptr);

    // The top visible row (0 when the list is empty).
    int topRow() const;
    // Makes the row the top visible row, as far as the list can scroll.
    void setTopRow(int row);
    // The selected row (of several, the current one if selected, else the first), or -1.
    int selectedRow() const;
    // The selected rows in the order shown, one line each, the shown cells separated by tabs.
    QString selectedRowsText() const;
    // Puts them on the clipboard (Copy, Ctrl+C); false when no row is selected.
    bool copySelectedRows() const;
    // Selects only this row; a row outside the list selects none.
    void selectOnly(int row);

    // A list filled anew stands in entry order: the heading's sort mark is cleared with it.
    void setModel(QAbstractItemModel* model) override;
    // Shows the schedule model: Station stretches, the other columns are as wide as the font
    // needs (see fontColumnWidth) and can be resized by the user, the entry index is hidden, no
    // sort mark.
    void setScheduleModel(ScheduleListModel* model);

    // The width a column needs in the font in use: its heading, and its widest usual text in
    // bold, as the rows on the air show it; never narrower than its designed width.
    int fontColumnWidth(int column) const;
    // The widths the user gave the columns Frequency to Site, 0 for a column left at its font's
    // width; setUserColumnWidths gives them back (0, a missing or a negative value: the font's).
    QList<int> userColumnWidths() const;
    void setUserColumnWidths(const QList<int>& widths);

Q_SIGNALS:
    // The user chose the selected row: a double-click on a row, or Return or Enter on it.
    void rowChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Sizes the rows and every column the user has not resized to the font.
    void fitToFont();

    QList<int> m_userWidths;
    bool m_sizing = false;
};

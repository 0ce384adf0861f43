#pragma once

#include <QTableView>

class ScheduleListModel;

// The schedule list: one row selectable at a time, scrolled by whole rows, so the top visible row
// is the scroll position.
class ScheduleListView : public QTableView
{
    Q_OBJECT
public:
    explicit ScheduleListView(QWidget* parent = nullptr);

    // The top visible row (0 when the list is empty).
    int topRow() const;
    // Makes the row the top visible row, as far as the list can scroll.
    void setTopRow(int row);
    // The selected row, or -1.
    int selectedRow() const;
    // Selects only this row; a row outside the list selects none.
    void selectOnly(int row);

    // A list filled anew stands in entry order: the heading's sort mark is cleared with it.
    void setModel(QAbstractItemModel* model) override;
    // Shows the schedule model: Station stretches, the other columns have fixed widths, the entry
    // index is hidden, no sort mark.
    void setScheduleModel(ScheduleListModel* model);

Q_SIGNALS:
    // The user chose the selected row: a double-click on a row, or Return or Enter on it.
    void rowChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

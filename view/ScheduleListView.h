#pragma once

#include <QTableView>
#include <QTimer>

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

    // Shows the schedule model: Station stretches, the other columns have fixed widths, the entry
    // index is hidden, no sort mark. A heading clicked a third time gives the file's order back.
    void setScheduleModel(ScheduleListModel* model);

    // The pointer is at work on the list: a button is down on it, or a click may still become a
    // double-click (within the double-click interval).
    bool pointerBusy() const { return m_buttonDown || m_clickPending; }

Q_SIGNALS:
    // The user chose the selected row: a double-click on a row, or Return or Enter on it.
    void rowChosen();
    // The pointer has left the list alone again (see pointerBusy).
    void pointerSettled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void clickEnded();
    void settleUnlessBusy();

    bool m_buttonDown = false;
    bool m_clickPending = false;
    QTimer m_clickTimer;
};

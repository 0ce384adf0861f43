#pragma once

#include <QList>
#include <QTableView>
#include <QTimer>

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

    // Shows the schedule model: Station stretches, the other columns are as wide as the font
    // needs (see fontColumnWidth) and can be resized by the user, the entry index is hidden, no
    // sort mark.
    void setScheduleModel(ScheduleListModel* model);

    // The width a column needs in the font in use: its heading, and its widest usual text in
    // bold, as the rows on the air show it; never narrower than its designed width.
    int fontColumnWidth(int column) const;
    // The widths the user gave the columns Frequency to Site and Mode, 0 for a column left at
    // its font's width; setUserColumnWidths gives them back (0, a missing or a negative value: the
    // font's).
    QList<int> userColumnWidths() const;
    // The km and Bearing columns, shown while the listener's place is known.
    void showDistances(bool shown);
    void setUserColumnWidths(const QList<int>& widths);

    // The pointer is at work on the list: a button is down on it, or a click may still become a
    // double-click (within the double-click interval).
    bool pointerBusy() const { return m_buttonDown || m_clickPending; }

Q_SIGNALS:
    // The user chose the selected row: a double-click on a row, or Return or Enter on it.
    void rowChosen();
    // The pointer has left the list alone again (see pointerBusy).
    void pointerSettled();
    // A click on a row's star.
    void starClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Sizes the rows and every column the user has not resized to the font.
    void fitToFont();
    void clickEnded();
    void settleUnlessBusy();

    QList<int> m_userWidths;
    // What the font gives each column; measuring takes glyphs and shaping, so it is kept until the
    // font, the style or the headings change.
    QList<int> m_fontWidths;
    bool m_sizing = false;
    bool m_buttonDown = false;
    bool m_clickPending = false;
    QTimer m_clickTimer;
};

#include "ScheduleListView.h"

#include "view/ScheduleListModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

ScheduleListView::ScheduleListView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT rowChosen();
    });
    m_clickTimer.setSingleShot(true);
    connect(&m_clickTimer, &QTimer::timeout, this, [this] {
        m_clickPending = false;
        settleUnlessBusy();
    });
}

void ScheduleListView::mousePressEvent(QMouseEvent* event)
{
    m_buttonDown = true;
    QTableView::mousePressEvent(event);
}

void ScheduleListView::mouseReleaseEvent(QMouseEvent* event)
{
    m_buttonDown = event->buttons() != Qt::NoButton;
    QTableView::mouseReleaseEvent(event);
    clickEnded();
}

void ScheduleListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    clickEnded();
}

void ScheduleListView::focusOutEvent(QFocusEvent* event)
{
    // A release that another window took never comes here.
    if (m_buttonDown && QApplication::mouseButtons() == Qt::NoButton) {
        m_buttonDown = false;
        settleUnlessBusy();
    }
    QTableView::focusOutEvent(event);
}

void ScheduleListView::clickEnded()
{
    m_clickPending = true;
    m_clickTimer.start(QApplication::doubleClickInterval());
}

void ScheduleListView::settleUnlessBusy()
{
    if (!pointerBusy())
        Q_EMIT pointerSettled();
}

void ScheduleListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedRow() >= 0) {
        event->accept();
        Q_EMIT rowChosen();
        return;
    }
    QTableView::keyPressEvent(event);
}

int ScheduleListView::topRow() const
{
    if (!model() || model()->rowCount() == 0)
        return 0;
    return verticalScrollBar()->value();
}

void ScheduleListView::setTopRow(int row)
{
    executeDelayedItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(row);
}

int ScheduleListView::selectedRow() const
{
    const QModelIndexList rows =
        selectionModel() ? selectionModel()->selectedRows() : QModelIndexList{};
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ScheduleListView::setScheduleModel(ScheduleListModel* model)
{
    setModel(model);
    setSortingEnabled(false);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int widths[] = {0, 80, 100, 80, 80, 80, 60, 60, 0};
    static_assert(std::size(widths) == ScheduleListModel::ColumnCount);
    for (int c = ScheduleListModel::FrequencyColumn; c < ScheduleListModel::ColumnCount; ++c)
        header->resizeSection(c, widths[c]);
    setColumnHidden(ScheduleListModel::EntryColumn, true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    setSortingEnabled(true);
}

void ScheduleListView::selectOnly(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

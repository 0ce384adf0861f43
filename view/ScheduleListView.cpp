#include "ScheduleListView.h"

#include "view/ScheduleListModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

ScheduleListView::ScheduleListView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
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
}

void ScheduleListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedRow() >= 0) {
        event->accept();
        Q_EMIT rowChosen();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        copySelectedRows();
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
    const QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return -1;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isSelected(current))
        return current.row();
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return -1;
    return std::min_element(
               rows.cbegin(), rows.cend(),
               [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); })
        ->row();
}

QString ScheduleListView::selectedRowsText() const
{
    if (!selectionModel() || !model())
        return {};
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < model()->columnCount(); ++column) {
            if (!isColumnHidden(column))
                cells.append(model()->index(row, column).data().toString());
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

bool ScheduleListView::copySelectedRows() const
{
    const QString text = selectedRowsText();
    if (text.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void ScheduleListView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, &QAbstractItemModel::modelReset, this, nullptr);
    QTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] { horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); });
    }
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

/*
 * A table view for ScheduleListModel. It paints cells through ScheduleItemDelegate, sizes columns
 * from the font and headings unless the user resized them, and turns mouse, key and focus events
 * into rowChosen, starClicked and pointerSettled. Widths come from two arrays indexed by model
 * column. m_fontWidths is computed lazily and cleared when the font, style or headings change.
 * m_userWidths records the user's resizes. fitToFont applies a positive user width, or else the
 * font width. m_sizing marks the view's own resizes, so they are not taken as the user's.
 * setScheduleModel attaches the model, places the columns and turns sorting on.
 */
#include "ScheduleListView.h"

#include "view/ListHeader.h"
#include "view/ScheduleItemDelegate.h"
#include "view/ScheduleListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

ScheduleListView::ScheduleListView(QWidget* parent) : QTableView(parent)
{
    // As the table view's own heading: a click sorts.
    setHorizontalHeader(new ListHeader(this));
    // Each cell is painted through this delegate.
    setItemDelegate(new ScheduleItemDelegate(this));
    horizontalHeader()->setSectionsClickable(true);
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
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(true);
    // Double-clicking any cell emits rowChosen.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT rowChosen();
    });
    // The guard on m_userWidths' size keeps a resize before fitToFont has sized the array from
    // writing out of range.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                // Station takes what is left; the others keep what the user gave them.
                if (!m_sizing && column > ScheduleListModel::StationColumn &&
                    column < m_userWidths.size())
                    m_userWidths[column] = width;
            });
    // No model is set yet, so this only sets the row height and sizes m_userWidths.
    fitToFont();
    m_clickTimer.setSingleShot(true);
    // A click is settled once no second click arrives within the double-click interval.
    // pointerSettled is still withheld while pointerBusy() holds.
    connect(&m_clickTimer, &QTimer::timeout, this, [this] {
        m_clickPending = false;
        settleUnlessBusy();
    });
}

namespace {

// Designed widths at the usual font, and each column's widest usual text.
constexpr int designedWidths[] = {0, 80, 100, 80, 80, 80, 60, 60, 50, 26, 50, 55, 0};
// One text per Column. The empty entries belong to Station, which stretches, and to the hidden
// entry column; neither is sized.
constexpr const char* widestTexts[] = {"",      "88888.8", "0000-2400", "WWW", "WWW",
                                       "WWW",   "We-Mo",   "/WWW-ww",   "USB", "\u2605\u2713",
                                       "20000", "360",     ""};
static_assert(std::size(designedWidths) == ScheduleListModel::ColumnCount);
static_assert(std::size(widestTexts) == ScheduleListModel::ColumnCount);

// Only Frequency through Bearing are sized; Station takes the remaining room.
constexpr int firstSizedColumn = ScheduleListModel::FrequencyColumn;
constexpr int lastSizedColumn = ScheduleListModel::BearingColumn;

} // namespace

// The width is the largest of three: the designed width, the widest usual text in bold plus cell
// margins and 4, and the heading plus header margins and 4. Bold is measured because rows on the
// air are bold. With a focus margin of 2, margins are 6, so a 70 px text needs 80.
int ScheduleListView::fontColumnWidth(int column) const
{
    if (column < firstSizedColumn || column > lastSizedColumn)
        return 0;
    QFont bold = font();
    bold.setBold(true);
    // The room a cell leaves on either side of its text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int text = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(widestTexts[column]));
    const QHeaderView* header = horizontalHeader();
    const QString heading =
        model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    const int headingMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return std::max({designedWidths[column], text + margins + 4,
                     header->fontMetrics().horizontalAdvance(heading) + headingMargins + 4});
}

// The sized columns only, Frequency first. A 0 means the user set no width.
QList<int> ScheduleListView::userColumnWidths() const
{
    return m_userWidths.mid(firstSizedColumn, lastSizedColumn - firstSizedColumn + 1);
}

void ScheduleListView::setUserColumnWidths(const QList<int>& widths)
{
    for (int c = firstSizedColumn; c <= lastSizedColumn; ++c) {
        const int i = c - firstSizedColumn;
        // A missing or negative width becomes 0, which falls back to the font width.
        m_userWidths[c] = i < widths.size() ? std::max(0, widths.at(i)) : 0;
    }
    fitToFont();
}

void ScheduleListView::fitToFont()
{
    m_userWidths.resize(ScheduleListModel::ColumnCount);
    // Rows are the font's height plus 4 pixels, set even before a model exists.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    if (!model())
        return;
    // Font widths are measured only after something cleared them.
    if (m_fontWidths.isEmpty()) {
        m_fontWidths.resize(ScheduleListModel::ColumnCount);
        for (int c = firstSizedColumn; c <= lastSizedColumn; ++c)
            m_fontWidths[c] = fontColumnWidth(c);
    }
    // resizeSection emits sectionResized, and m_sizing keeps those widths out of m_userWidths.
    m_sizing = true;
    for (int c = firstSizedColumn; c <= lastSizedColumn; ++c)
        horizontalHeader()->resizeSection(c,
                                          m_userWidths[c] > 0 ? m_userWidths[c] : m_fontWidths[c]);
    m_sizing = false;
}

void ScheduleListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font or style changes every measured width, so they are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_fontWidths.clear();
        fitToFont();
    }
}

void ScheduleListView::mousePressEvent(QMouseEvent* event)
{
    m_buttonDown = true;
    // The base handling runs first, so the selection already includes the row when starClicked is
    // emitted.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() &&
        index.column() == ScheduleListModel::StarColumn)
        Q_EMIT starClicked(index.row());
}

void ScheduleListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Stays true while another button is still held.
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
        // No release will come to start the timer, so the click is settled here.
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
    // Enter or Return with a selection chooses the row instead of passing to the base handling.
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
    // With per-item scrolling, the scroll bar's value is the index of the top row.
    return verticalScrollBar()->value();
}

void ScheduleListView::setTopRow(int row)
{
    // The pending layout and geometries are brought up to date first. Otherwise the scroll bar's
    // range could still match the old rows and clamp the value.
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
    // The current row wins when it is selected. Otherwise the lowest selected row is used.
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
    // Rows are copied top to bottom, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows) {
        QStringList cells;
        // In the order the columns are shown.
        for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
            const int column = horizontalHeader()->logicalIndex(visual);
            // The star marks the row; it is no part of the broadcast's data.
            if (!isColumnHidden(column) && column != ScheduleListModel::StarColumn)
                cells.append(model()->index(row, column).data().toString());
        }
        // Cells are separated by tabs, and each row ends with a newline.
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

bool ScheduleListView::copySelectedRows() const
{
    const QString text = selectedRowsText();
    // With nothing selected, the clipboard keeps its contents.
    if (text.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void ScheduleListView::setScheduleModel(ScheduleListModel* model)
{
    setModel(model);
    // Sorting stays off while the columns are set up. Turning it on sorts the model by the
    // header's indicator.
    setSortingEnabled(false);
    // The headings take part in the widths.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
        m_fontWidths.clear();
        fitToFont();
    });
    m_fontWidths.clear();
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(ScheduleListModel::StationColumn, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    fitToFont();
    // Mode is shown after Days and the star first, while model column numbers stay as they are.
    header->moveSection(header->visualIndex(ScheduleListModel::ModeColumn),
                        header->visualIndex(ScheduleListModel::DaysColumn) + 1);
    header->moveSection(header->visualIndex(ScheduleListModel::StarColumn), 0);
    setColumnHidden(ScheduleListModel::EntryColumn, true);
    showDistances(false);
    // Indicator -1 makes the sort that setSortingEnabled(true) triggers the model's file order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    setSortingEnabled(true);
}

void ScheduleListView::showDistances(bool shown)
{
    setColumnHidden(ScheduleListModel::KmColumn, !shown);
    setColumnHidden(ScheduleListModel::BearingColumn, !shown);
}

void ScheduleListView::selectOnly(int row)
{
    // A row out of range, or no model, leaves nothing selected.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

/*
 * The reception log's window: a search field, an entry count and the table over a
 * ReceptionLogModel, plus File menu exports and import and Edit menu delete and undo. File dialogs
 * and messages go through Seams, with standard Qt dialogs filled in for any left empty. Deleting
 * soft-deletes through ReceptionLog and pushes the ids as one group onto m_undo, and Undo restores
 * the latest group. Closing the window purges every group still on the stack, so undo does not
 * outlive the window.
 */
#include "ReceptionLogWindow.h"

#include "ReceptionLog.h"
#include "ReceptionLogModel.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

ReceptionLogWindow::ReceptionLogWindow(ReceptionLog& log, Seams seams, QWidget* parent)
    : QMainWindow(parent), m_log(log), m_seams(std::move(seams)),
      m_model(new ReceptionLogModel(log, this)), m_table(new QTableView(this)),
      m_search(new QLineEdit(this)), m_count(new QLabel(this)),
      m_undoAction(new QAction(tr("&Undo Delete"), this))
{
    // Each seam left empty is given its standard dialog, so a caller may replace only some of
    // them.
    if (!m_seams.saveFile)
        m_seams.saveFile = [](QWidget* w, const QString& caption, const QString& name,
                              const QString& filter) {
            return QFileDialog::getSaveFileName(w, caption, name, filter);
        };
    if (!m_seams.openFile)
        m_seams.openFile = [](QWidget* w, const QString& caption, const QString& filter) {
            return QFileDialog::getOpenFileName(w, caption, QString(), filter);
        };
    if (!m_seams.message)
        m_seams.message = [](QWidget* w, const QString& title, const QString& text) {
            QMessageBox::information(w, title, text);
        };

    setWindowTitle(tr("Reception Log"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    m_search->setPlaceholderText(tr("Search station, frequency, language, remarks"));
    m_search->setClearButtonEnabled(true);
    top->addWidget(m_search, 1);
    top->addWidget(m_count);
    layout->addLayout(top);
    layout->addWidget(m_table);
    setCentralWidget(central);

    m_table->setModel(m_model);
    // The indicator is set to the model's current sort before sorting is enabled.
    // setSortingEnabled(true) sorts by the current indicator, so this call matches m_query and the
    // model's sort returns without reloading.
    m_table->horizontalHeader()->setSortIndicator(int(m_model->query().sortColumn),
                                                  m_model->query().order);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts with the edit key or a click on a selected cell, leaving double-click free
    // for tuning.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The time in full ("2026-12-13 17:27").
    const QFontMetrics metrics = m_table->fontMetrics();
    // The width of a full date and time written with eights, plus 16 for margins.
    m_table->horizontalHeader()->resizeSection(
        0, metrics.horizontalAdvance(QStringLiteral("8888-88-88 88:88")) + 16);

    // Adds a menu action wired to slot and returns it, so a shortcut can be set on it.
    auto item = [this](QMenu* menu, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    item(file, tr("Export All as &CSV..."), [this] { exportCsv(false); });
    item(file, tr("Export Shown as C&SV..."), [this] { exportCsv(true); });
    item(file, tr("Export All as &ADIF..."), [this] { exportAdif(false); });
    item(file, tr("Export Shown as A&DIF..."), [this] { exportAdif(true); });
    file->addSeparator();
    item(file, tr("&Import CSV..."), [this] { importCsv(); });
    file->addSeparator();
    item(file, tr("&Close"), [this] { close(); })->setShortcut(QKeySequence::Close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_undoAction->setEnabled(false);
    connect(m_undoAction, &QAction::triggered, this, &ReceptionLogWindow::undoDelete);
    edit->addAction(m_undoAction);
    auto* remove = new QAction(tr("&Delete"), this);
    remove->setShortcut(QKeySequence::Delete);
    // With this context Delete acts only while the table has focus, so in the search field it
    // still deletes text.
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(remove, &QAction::triggered, this, &ReceptionLogWindow::deleteSelected);
    m_table->addAction(remove);
    edit->addAction(remove);

    // Additions arrive as model resets and deletions as removed rows, so these two signals keep
    // the count current.
    connect(m_search, &QLineEdit::textChanged, m_model, &ReceptionLogModel::setSearch);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReceptionLogWindow::updateCount);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ReceptionLogWindow::updateCount);
    // A double-click tunes to the entry's frequency and mode. An entry with no frequency above 0
    // is ignored.
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const LogEntry e = m_model->entryAt(index.row());
        if (e.kHz > 0)
            Q_EMIT tuneRequested(e.kHz, e.mode);
    });
    updateCount();
    resize(900, 500);
}

QString ReceptionLogWindow::countText() const
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const int shown = m_model->rowCount();
    // The log's own count is read only while a search is active; otherwise the rows shown are all
    // entries.
    const int all = m_model->query().search.trimmed().isEmpty() ? shown : m_log.count();
    // The English locale fixes digit grouping. Twelve matches out of 1234 reads "12 of 1,234
    // entries", and with no search it reads "1,234 entries".
    const QString total = all == 1 ? tr("1 entry") : tr("%1 entries").arg(english.toString(all));
    if (shown == all)
        return total;
    return tr("%1 of %2").arg(english.toString(shown), total);
}

void ReceptionLogWindow::updateCount()
{
    m_count->setText(countText());
}

void ReceptionLogWindow::deleteSelected()
{
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // With no whole row selected, the row of the current cell is deleted.
    if (rows.isEmpty() && m_table->currentIndex().isValid())
        rows << m_table->currentIndex().row();
    if (rows.isEmpty())
        return;
    // After sorting, next is the lowest deleted row. Once the rows leave, the current index moves
    // to whatever row now sits there, or to the last row if the deletion reached the end.
    std::sort(rows.begin(), rows.end());
    const int next = rows.first();
    QList<qint64> ids;
    for (int row : rows)
        ids << m_model->idAt(row);
    // A failed remove leaves the undo stack unchanged.
    if (!m_log.remove(ids))
        return;
    m_undo.append(ids);
    m_undoAction->setEnabled(true);
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(std::min(next, m_model->rowCount() - 1), 0));
}

void ReceptionLogWindow::undoDelete()
{
    if (m_undo.isEmpty())
        return;
    const QList<qint64> ids = m_undo.takeLast();
    // The group is taken off the stack before restore, so a failed restore loses it too.
    m_undoAction->setEnabled(!m_undo.isEmpty());
    if (!m_log.restore(ids))
        return;
    // The restored rows return through the model's reload. The first restored id is selected only
    // if the current query shows it.
    const int row = m_model->rowOf(ids.first());
    if (row >= 0)
        m_table->setCurrentIndex(m_model->index(row, 0));
}

void ReceptionLogWindow::exportCsv(bool shownOnly)
{
    exportTo(false, shownOnly);
}

void ReceptionLogWindow::exportAdif(bool shownOnly)
{
    exportTo(true, shownOnly);
}

void ReceptionLogWindow::exportTo(bool adif, bool shownOnly)
{
    const QString path =
        adif ? m_seams.saveFile(this, tr("Export the Reception Log as ADIF"),
                                QStringLiteral("reception-log.adi"), tr("ADIF files (*.adi)"))
             : m_seams.saveFile(this, tr("Export the Reception Log as CSV"),
                                QStringLiteral("reception-log.csv"), tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    LogQuery query;
    // A default LogQuery exports every entry; shownOnly copies the table's search and sort.
    if (shownOnly)
        query = m_model->query();
    const QString error = adif ? m_log.exportAdif(path, query) : m_log.exportCsv(path, query);
    if (!error.isEmpty())
        m_seams.message(this, tr("Export"), error);
}

void ReceptionLogWindow::importCsv()
{
    const QString path =
        m_seams.openFile(this, tr("Import a Reception Log"), tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    // The result's message is shown whether the import worked or not.
    m_seams.message(this, tr("Import"), m_log.importCsv(path).message);
}

void ReceptionLogWindow::closeEvent(QCloseEvent* event)
{
    QList<qint64> deleted;
    for (const QList<qint64>& ids : std::as_const(m_undo))
        deleted += ids;
    // Every deletion that could still be undone becomes permanent here. The stack is then emptied
    // so Undo has nothing left to restore.
    m_log.purge(deleted);
    m_undo.clear();
    m_undoAction->setEnabled(false);
    QMainWindow::closeEvent(event);
}

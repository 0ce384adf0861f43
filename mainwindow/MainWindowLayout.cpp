/*
 * Moves the main window's geometry, maximised flag, user column widths and sort between the window
 * and Preferences: restore and restoreSort read the settings at start, store writes them back, and
 * restoreSort's connection records each sort change.
 */
#include "MainWindowLayout.h"

#include "mainwindow/WindowPlacement.h"
#include "settings/Preferences.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>

void MainWindowLayout::restore(QMainWindow& window, ScheduleListView& list,
                               const Preferences& prefs)
{
    // Primary screen's available area first, then the others, for WindowPlacement::restored to fit
    // the stored rectangle into.
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const QRect stored(prefs.mainWindowX, prefs.mainWindowY, prefs.mainWindowWidth,
                       prefs.mainWindowHeight);
    const QRect placed = WindowPlacement::restored(stored, screens, window.minimumSizeHint());
    // An invalid result leaves the window as it is.
    if (placed.isValid())
        window.setGeometry(placed);
    if (prefs.mainWindowMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);

    QList<int> widths;
    // Comma-separated; an entry that is no number becomes 0, and an empty setting gives a single
    // 0.
    for (const QString& width : prefs.listColumnWidths.split(u','))
        widths.append(width.trimmed().toInt());
    list.setUserColumnWidths(widths);
}

void MainWindowLayout::store(const QMainWindow& window, const ScheduleListView& list,
                             Preferences& prefs)
{
    // Normal geometry, so a maximised window stores the place it returns to; the maximised flag is
    // kept apart.
    const QRect normal = window.normalGeometry();
    prefs.mainWindowX = normal.x();
    prefs.mainWindowY = normal.y();
    prefs.mainWindowWidth = normal.width();
    prefs.mainWindowHeight = normal.height();
    prefs.mainWindowMaximized = window.isMaximized();
    QStringList widths;
    for (const int width : list.userColumnWidths())
        widths.append(QString::number(width));
    prefs.listColumnWidths = widths.join(u',');
}

void MainWindowLayout::restoreSort(ScheduleListView& list, const ScheduleListModel& model,
                                   Preferences& prefs)
{
    const int column = prefs.listSortColumn;
    // A stored column outside 0..EntryColumn-1, as -1 for unsorted, skips sorting.
    if (column >= 0 && column < ScheduleListModel::EntryColumn)
        list.sortByColumn(column,
                          prefs.listSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The list sorts itself first; the settings keep what it did, for the next start.
    QObject::connect(list.horizontalHeader(), &QHeaderView::sortIndicatorChanged, &list,
                     [&model, &prefs](int, Qt::SortOrder order) {
                         // The column comes from the model; descending is stored only with a
                         // column set, so -1 always pairs with false.
                         prefs.listSortColumn = model.sortColumn();
                         prefs.listSortDescending =
                             prefs.listSortColumn >= 0 && order == Qt::DescendingOrder;
                     });
}

#pragma once

class QMainWindow;
class ScheduleListModel;
class ScheduleListView;
struct Preferences;

// The main window's place, size, maximised state and column widths, kept in the settings from
// one start to the next.
namespace MainWindowLayout {

// Puts the window where the settings last left it, as far as the screens there are now allow,
// and gives the list's columns the widths the user set.
void restore(QMainWindow& window, ScheduleListView& list, const Preferences& prefs);
void store(const QMainWindow& window, const ScheduleListView& list, Preferences& prefs);
// Sorts the list as the user last did, and keeps each new sort in the settings (which must outlive
// the list).
void restoreSort(ScheduleListView& list, const ScheduleListModel& model, Preferences& prefs);

} // namespace MainWindowLayout

#pragma once

#include "view/EntryExtras.h"
#include "view/ListSelection.h"

class FilterPopups;
class FrequencyLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class ScheduleListModel;
class ScheduleListView;

// The main window's controls at their designed places in an 800 x 408 area, moving or stretching
// with the window: the list, the row of buttons and the search, the frequency and the clock, the
// filter pop-ups; in that reading order. The window connects them.
struct MainWindowControls {
    static constexpr int designedWidth = 800;
    static constexpr int designedHeight = 408;

    // Builds the controls into content; the filter pop-ups' object belongs to owner.
    MainWindowControls(QWidget* content, ScheduleListModel* model, QObject* owner);

    // What the On Now button, the filter pop-ups, the frequency limits and the search box choose
    // now; no search while the box is empty or holds no time for a Time search.
    ListFilter listFilter(int minFreq, int maxFreq, const EntryExtras& extras) const;

    ScheduleListView* list;
    QPushButton* onNow;
    // Lists only favourites (with On Now: only favourites on the air).
    QPushButton* favourites;
    // Opens the form that logs a reception of the selected broadcast.
    QPushButton* log;
    QPushButton* update;
    QPushButton* clear;
    QLineEdit* searchText;
    QComboBox* searchKind;
    QPushButton* search;
    QComboBox* band;
    FrequencyLabel* frequency;
    QLabel* utc;
    FilterPopups* filters;
};

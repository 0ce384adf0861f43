#pragma once

#include "mainwindow/DefaultSchedule.h"
#include "mainwindow/FrequencyLabel.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/ScheduleStatus.h"
#include "platform/PlatformServices.h"
#include "view/FilterPopups.h"
#include "view/FrequencyFollower.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QDateTime>
#include <QMainWindow>
#include <functional>
#include <future>
#include <limits>
#include <optional>

class QComboBox;
struct Preferences;
class QMenuBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ScheduleStatusBar;

// The main window: the schedule list and the controls under it. Owns the schedule table, the code
// tables, the list state and the clock timer; asks for tuning by signal and follows the radio's
// reports given to it.
class EIBIWIndow : public QMainWindow
{
    Q_OBJECT
public:
    // The window reads the settings (and the update check stores its version in them); the menu
    // bar comes from menuBarFor, made for this window. startSchedule: the schedule to list at
    // start, already being read (DefaultSchedule::loadParsedAsync); without it the window starts
    // reading it itself.
    EIBIWIndow(const PlatformServices& services, Preferences& prefs,
               const std::function<QMenuBar*(QWidget*)>& menuBarFor, QWidget* parent = nullptr,
               std::future<DefaultSchedule> startSchedule = {});
    ~EIBIWIndow() override;

    // Controls.
    ScheduleListView* Listbox1() const { return m_controls.list; }
    ScheduleListModel* listModel() const { return m_model; }
    QLabel* UTCLabel() const { return m_controls.utc; }
    QPushButton* PushButtonOnNow() const { return m_controls.onNow; }
    QPushButton* PushButtonFavourites() const { return m_controls.favourites; }
    QPushButton* PushButtonLog() const { return m_controls.log; }
    QPushButton* PushButtonAll() const { return m_controls.update; }
    QPushButton* PushButtonClear() const { return m_controls.clear; }
    QLineEdit* TextFieldSearch() const { return m_controls.searchText; }
    QComboBox* PopupMenuSearch() const { return m_controls.searchKind; }
    QPushButton* PushButtonSearch() const { return m_controls.search; }
    QComboBox* PopupMenuBand() const { return m_controls.band; }
    QLabel* LabelFreq() const { return m_controls.frequency; }
    // The filter pop-ups, filled from the code tables first if they were not yet.
    QComboBox* PopupMenuCountry() { return filters().country(); }
    QComboBox* PopupMenuTarget() { return filters().target(); }
    QComboBox* PopupMenuLanguage() { return filters().language(); }
    const FilterPopups& filters()
    {
        m_controls.filters->read();
        return *m_controls.filters;
    }
    QTimer* Timer1() const { return m_timer1; }
    // "N of M broadcasts", at the right of the status bar.
    QLabel* LabelCount() const { return m_count; }

    // Event handlers.
    void Listbox1_DoubleClick();
    void Timer1_Action();
    void PushButtonOnNow_Action();
    void PushButtonAll_Action();
    // The search box narrows the list within the filters (a Time search that is no time only
    // says so in the status bar).
    void PushButtonSearch_Action();
    // Clear (and Escape in the search field): every filter, the band, the search and On Now back
    // to their start, and every broadcast listed.
    void PushButtonClear_Action();
    void PopupMenuCountry_Change();
    void PopupMenuBand_Change();
    bool _NewSkedCheckItem_Action();
    // Edit > Copy: the selected rows as tab-separated text, unless the search field has the focus
    // (then false: the field copies its own text).
    bool _EditCopy_Action();
    // Edit > Find: the cursor into the search field, its text selected.
    void focusSearch();

    // Schedule.
    // Reads the schedule again from where it is found at start (after a download, say) and lists
    // it with the filters and the On Now mode as they are.
    void reloadSchedule() { OpenDefaultSchedule(true); }
    // Lists a schedule file the user chose or dropped and keeps it as the documents schedule; a
    // file that is not a schedule changes nothing. The status bar says what happened.
    bool openSchedule(const QString& path);
    // Puts the window's place and size, whether it is maximised and the column widths the user
    // set into the settings, which keep them for the next start.
    void storeLayout() { MainWindowLayout::store(*this, *m_controls.list, m_prefs); }
    // Which schedule is listed, and passing notes, in the status bar.
    ScheduleStatusBar* scheduleStatusBar() const { return m_status; }
    const ListedSchedule& listedSchedule() const { return m_listed; }
    void showScheduleNote(const QString& text);
    const ScheduleTable& schedule() const { return m_schedule; }

    // The list: its rows, the selected one (-1 for none; a row outside the list selects none),
    // the top one shown, a cell's text (empty outside the list).
    void ClearList() { m_model->clear(); }
    int ListCount() const { return m_model->rowCount(); }
    int ListIndex() const { return m_controls.list->selectedRow(); }
    void setListIndex(int row) { m_controls.list->selectOnly(row); }
    int ScrollPosition() const { return m_controls.list->topRow(); }
    void setScrollPosition(int row) { m_controls.list->setTopRow(row); }
    QString Cell(int row, int column) const
    {
        return row < 0 || row >= ListCount() ? QString() : m_model->cellText(row, column);
    }
    // The entry of the selected row, -1 for none.
    int selectedEntry() const { return ListIndex() < 0 ? -1 : m_model->entryAt(ListIndex()); }
    // Whether the list was rebuilt with the On Now button down, so that each minute rebuilds it.
    bool onNowMode() const { return m_onNowMode; }
    // The UTC moment of the last clock tick.
    const QDateTime& lastTick() const { return m_now; }

    // Tuning and frequency following.
    // Asks for the radio to go to kHz in that mode.
    void SetRadioFreq(double kHz, BroadcastMode mode = BroadcastMode::AM)
    {
        Q_EMIT tuneRequested(kHz, mode);
    }
    // Follows a frequency the radio reported, in kHz, as the follower decides: the label shows it
    // and the list scrolls to the nearest entry's row and selects it (or is refilled with the
    // entries around it). While the pointer is at work on the list the latest report waits.
    void NewFreqFromSdr(double kHz);
    // A link that cannot read its radio back tuned kHz (SdrDx): its echo must not refill the list.
    void rememberTunedFrequency(double kHz);
    // The last frequency set, in whole kHz, and whether the list shows where the radio went (the
    // minute refresh then leaves it alone until Update).
    int lastSetKHz() const { return m_follower.lastSetKHz(); }
    bool followsRadio() const { return m_follower.holdsList(); }
    // A note from the radio link, in the status bar.
    void showRadioState(const QString& text);
    // What the radio link is doing, in the frequency label until it reads a frequency.
    void showRadioLinkState(const QString& text);
    // The link type chosen (its stored name): "No radio" in the frequency label without a link.
    void showRadioInterface(const QString& linkType, bool hasRadio);
    // The last frequency asked for did not reach a radio: the label says so.
    void showTuneNotSent();

Q_SIGNALS:
    // The user chose a broadcast for the radio: its frequency in kHz and its mode.
    void tuneRequested(double kHz, BroadcastMode mode);
    // The New Sked Check menu item was toggled; the settings hold the new state.
    void newSkedCheckToggled(bool on);
    // Another schedule table is listed (schedule() holds it).
    void scheduleChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    // filtered: the rows are chosen by the filters and the On Now mode, as after a download;
    // else every entry is listed, as at start.
    void OpenDefaultSchedule(bool filtered = false);
    // Lists a parsed schedule: every entry, in file order, marked when on the air.
    void listTable(ScheduleTable table);
    // Lists a schedule replacing the listed one: the filters, the On Now mode and the search
    // choose its rows.
    void listScheduleBytes(const QByteArray& bytes);
    void showListedSchedule();
    void showClock();
    void PopulateList();
    // What is on the air as of the last clock tick, by the days-and-dates setting.
    OnAirRule onAirRule() const;
    void followHeldReport();
    void log(const QString& line) const;

    const PlatformServices& m_services;
    Preferences& m_prefs;
    ScheduleTable m_schedule;

    ScheduleListModel* m_model;
    MainWindowControls m_controls;
    QLabel* m_count;
    QTimer* m_timer1;
    ScheduleStatusBar* m_status;
    ListedSchedule m_listed;
    // The schedule listed at start, read and parsed on a thread of its own while the controls are
    // built.
    std::future<DefaultSchedule> m_startSchedule;
    QDateTime m_now;
    bool m_onNowMode = false;
    // The minute (since the epoch) the marks were last judged at.
    qint64 m_judgedMinute = std::numeric_limits<qint64>::min();
    // The entry the next rebuild scrolls back to (the minute refresh), and whether it does.
    int m_goToEntry = 0;
    bool m_keepPlace = false;
    FrequencyFollower m_follower;
};

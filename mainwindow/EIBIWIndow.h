#pragma once

#include "mainwindow/DefaultSchedule.h"
#include "mainwindow/FrequencyLabel.h"
#include "mainwindow/ScheduleStatus.h"
#include "platform/PlatformServices.h"
#include "schedule/OnAirRule.h"
#include "schedule/ScheduleTable.h"
#include "settings/Preferences.h"
#include "view/FilterPopups.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>

class QComboBox;
class QMenuBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ResourceText;
struct ListFilter;
class ScheduleListModel;
class ScheduleListView;
class ScheduleStatusBar;
struct ListSearch;

// The main window: the schedule list and the controls under it. Owns the schedule table, the code
// tables, the list state and the clock timer; asks for tuning by signal.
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
    ScheduleListView* Listbox1() const { return m_listbox; }
    ScheduleListModel* listModel() const { return m_model; }
    QLabel* UTCLabel() const { return m_utcLabel; }
    QPushButton* PushButtonOnNow() const { return m_onNow; }
    QPushButton* PushButtonAll() const { return m_update; }
    QPushButton* PushButtonClear() const { return m_clear; }
    QLineEdit* TextFieldSearch() const { return m_searchText; }
    QComboBox* PopupMenuSearch() const { return m_searchKind; }
    QPushButton* PushButtonSearch() const { return m_search; }
    QComboBox* PopupMenuBand() const { return m_band; }
    QLabel* LabelFreq() const { return m_labelFreq; }
    // The filter pop-ups, filled from the code tables first if they were not yet.
    QComboBox* PopupMenuCountry();
    QComboBox* PopupMenuTarget();
    QComboBox* PopupMenuLanguage();
    // The three filter pop-ups with their codes and names.
    const FilterPopups& filters();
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
    void PopupMenuTarget_Change();
    void PopupMenuLanguage_Change();
    void PopupMenuCountry_Change();
    void PopupMenuBand_Change();
    bool _NewSkedCheckItem_Action();
    // Edit > Copy: the selected rows as tab-separated text, unless the search field has the focus
    // (then false: the field copies its own text).
    bool _EditCopy_Action();
    // Edit > Find: the cursor into the search field, its text selected.
    void focusSearch();

    // Schedule.
    // filtered: the rows are chosen by the filters and the On Now mode, as after a download;
    // else every entry is listed, as at start.
    void OpenDefaultSchedule(bool filtered = false);
    void ReadSchedule(const QString& path);
    // Lists a parsed schedule: every entry, in file order, marked when on the air.
    void listTable(ScheduleTable table);
    // Reads the schedule again from where it is found at start (after a download, say) and lists
    // it with the filters and the On Now mode as they are.
    void reloadSchedule();
    // Lists a schedule file the user chose or dropped and keeps it as the documents schedule; a
    // file that is not a schedule changes nothing. The status bar says what happened.
    bool openSchedule(const QString& path);
    // Puts the window's place and size, whether it is maximised and the column widths the user
    // set into the settings, which keep them for the next start.
    void storeLayout();
    // Which schedule is listed, and passing notes, in the status bar.
    ScheduleStatusBar* scheduleStatusBar() const { return m_status; }
    const ListedSchedule& listedSchedule() const { return m_listed; }
    void showScheduleNote(const QString& text);
    // What is on the air as of the last clock tick, by the days-and-dates setting.
    OnAirRule onAirRule() const;
    const ScheduleTable& schedule() const { return m_schedule; }

    // The list.
    void AddEntryToListbox(int entry, bool mark);
    void AddEntryToListboxIfOn(int entry, bool mark);
    void ClearList();
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int row);
    int ScrollPosition() const;
    void setScrollPosition(int row);
    QString Cell(int row, int column) const;

    // Filters, On Now mode, band jump and search.
    void PopulateList();
    static QString ZapExtraneousChars(const QString& text);
    void BringUpFirstEntryWithFreq(double kHz);
    // What the On Now button, the filter pop-ups, the frequency limits and the search box choose
    // now.
    ListFilter currentListFilter() const;
    // The search in the search box: none while it is empty or holds no time for a Time search.
    std::optional<ListSearch> currentSearch() const;

    // Tuning and frequency following.
    void SetRadioFreq(double kHz, BroadcastMode mode = BroadcastMode::AM);
    // Follows a frequency the radio reported, in kHz: the label shows it and the list scrolls to
    // the nearest entry's row and selects it (or is refilled with the entries around it). While
    // the pointer is at work on the list the latest report waits; a report confirming what the
    // list just tuned leaves the list where it is.
    void NewFreqFromSdr(double kHz);
    // A link that cannot read the radio back (SdrDx) counts its own tuning as the last frequency
    // set, so that the radio's echo of it does not refill the list.
    void rememberTunedFrequency(double kHz);
    // What went wrong with the radio link, in the status bar.
    void showRadioState(const QString& text);
    // What the radio link is doing, in the frequency label until it reads a frequency.
    void showRadioLinkState(const QString& text);
    // The frequency label when the settings change: "No radio" while the interface type is None.
    void showRadioInterface();
    // The last frequency asked for did not reach a radio: the label says so.
    void showTuneNotSent();

    // State.
    int currentUTC = 0;
    QDateTime currentUTCDateTime; // the full UTC date and time of the last clock tick
    bool inOnNowMode = false;
    int lastUTC = 0;
    int lastSetFreq = 0;
    int goToEntry = 0;
    bool dontAutoUpdateList = false;

Q_SIGNALS:
    // The user chose a frequency for the radio, in kHz.
    // The user chose a broadcast for the radio: its frequency in kHz and its mode.
    void tuneRequested(double kHz, BroadcastMode mode);
    // The New Sked Check menu item was toggled; the settings hold the new state.
    void newSkedCheckToggled(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void buildControls();
    // The window where the settings last left it, as far as the screens there are now allow.
    void restoreLayout();
    void listScheduleBytes(const QByteArray& bytes, bool filtered);
    void showListedSchedule();
    void showClock();
    void applySavedSort();
    void followHeldReport();
    const QString& codeTableText(const QString& fileName);
    // Reads the country, target and language tables and fills the pop-ups with the listed
    // schedule's codes, once per run. The first paint does not wait for it: it is done just after,
    // or earlier when something needs the names or a pop-up is used.
    void readCodeTables();
    // The entries' frequencies in the order the list shows them.
    QList<double> shownFrequencies() const;
    void log(const QString& line) const;

    const PlatformServices& m_services;
    Preferences& m_prefs;
    ScheduleTable m_schedule;
    std::unique_ptr<ResourceText> m_codeTableTexts;
    bool m_codeTablesRead = false;

    QWidget* m_content;
    ScheduleListModel* m_model;
    ScheduleListView* m_listbox;
    QLabel* m_utcLabel;
    QPushButton* m_onNow;
    QPushButton* m_update;
    QPushButton* m_clear;
    QLabel* m_count;
    QLineEdit* m_searchText;
    QComboBox* m_searchKind;
    QPushButton* m_search;
    QComboBox* m_band;
    FrequencyLabel* m_labelFreq;
    FilterPopups* m_filters;
    QTimer* m_timer1;

    ScheduleStatusBar* m_status;
    ListedSchedule m_listed;
    // The schedule listed at start, read and parsed on a thread of its own while the controls are
    // built.
    std::future<DefaultSchedule> m_startSchedule;
    // The minute (since the epoch) the marks were last judged at.
    qint64 m_judgedMinute = std::numeric_limits<qint64>::min();
    // The next rebuild scrolls back to goToEntry (the minute refresh).
    bool m_keepPlace = false;
    // The frequency the list last tuned, until a report of another one.
    std::optional<double> m_tunedFromList;
    // The latest report that came while the pointer was at work on the list.
    std::optional<double> m_heldReport;
};

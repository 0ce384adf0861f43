#pragma once

#include "radio/SdrDxSenderFilter.h"
#include "schedule/ScheduleTable.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <memory>

class App;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QUdpSocket;
class ResourceText;
struct ListFilter;
class ScheduleListModel;
class ScheduleListView;

// The main window: the schedule list and the controls under it. Owns the schedule table, the code
// tables, the list state, the two timers and the SdrDx socket.
class EIBIWIndow : public QMainWindow
{
    Q_OBJECT
public:
    explicit EIBIWIndow(App& app, QWidget* parent = nullptr);
    ~EIBIWIndow() override;

    // Controls.
    ScheduleListView* Listbox1() const { return m_listbox; }
    ScheduleListModel* listModel() const { return m_model; }
    QLabel* UTCLabel() const { return m_utcLabel; }
    QPushButton* PushButtonOnNow() const { return m_onNow; }
    QPushButton* PushButtonAll() const { return m_update; }
    QLineEdit* TextFieldSearch() const { return m_searchText; }
    QComboBox* PopupMenuSearch() const { return m_searchKind; }
    QPushButton* PushButtonSearch() const { return m_search; }
    QComboBox* PopupMenuBand() const { return m_band; }
    QLabel* LabelFreq() const { return m_labelFreq; }
    QComboBox* PopupMenuCountry() const { return m_country; }
    QComboBox* PopupMenuTarget() const { return m_target; }
    QComboBox* PopupMenuLanguage() const { return m_language; }
    QTimer* Timer1() const { return m_timer1; }
    QTimer* Timer2() const { return m_timer2; }
    QUdpSocket* SdrDxUDPSocket() const { return m_sdrDxSocket; }

    // Event handlers.
    void Listbox1_DoubleClick();
    void Timer1_Action();
    void Timer2_Action();
    void PushButtonOnNow_Action();
    void PushButtonAll_Action();
    void PushButtonSearch_Action();
    void SdrDxUDPSocket_DataAvailable();
    void PopupMenuTarget_Change();
    void PopupMenuLanguage_Change();
    void PopupMenuCountry_Change();
    void PopupMenuBand_Change();
    bool _NewSkedCheckItem_Action();

    // Schedule.
    void OpenDefaultSchedule();
    void ReadSchedule(const QString& path);
    void ParseEntries();
    bool IsEntryOnNow(int entry) const;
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
    void ReadCountries();
    void ReadTargets();
    void ReadLanguages();
    static QString ZapExtraneousChars(const QString& text);
    void BringUpFirstEntryWithFreq(double kHz);
    // What the On Now button, the filter pop-ups and the frequency limits choose now.
    ListFilter currentListFilter() const;

    // Tuning and frequency following.
    void SetRadioFreq(double kHz);
    void NewFreqFromSdr(double kHz);
    void InitSdrDxStuff();
    void CloseSdrDxStuff();
    void SetSdrDxFreq(double kHz);

    // State.
    int currentUTC = 0;
    bool inOnNowMode = false;
    int lastUTC = 0;
    int lastSetFreq = 0;
    int goToEntry = 0;
    bool dontAutoUpdateList = false;
    QStringList countryCode, countryText;
    QStringList targetCode, targetText;
    QStringList languageCode, languageText;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void buildControls();
    void layoutControls();
    const QString& codeTableText(const QString& fileName);

    App& m_app;
    ScheduleTable m_schedule;
    std::unique_ptr<ResourceText> m_codeTableTexts;

    QWidget* m_content;
    ScheduleListModel* m_model;
    ScheduleListView* m_listbox;
    QLabel* m_utcLabel;
    QPushButton* m_onNow;
    QPushButton* m_update;
    QLineEdit* m_searchText;
    QComboBox* m_searchKind;
    QPushButton* m_search;
    QComboBox* m_band;
    QLabel* m_labelFreq;
    QComboBox* m_country;
    QComboBox* m_target;
    QComboBox* m_language;
    QTimer* m_timer1;
    QTimer* m_timer2;
    QUdpSocket* m_sdrDxSocket;
    SdrDxSenderFilter m_sdrDxSenders;

    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    struct Placement {
        QWidget* widget;
        QRect designed;
        int anchors;
    };
    QList<Placement> m_placements;
};

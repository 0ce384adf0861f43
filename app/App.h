#pragma once

#include "mainwindow/DefaultSchedule.h"
#include "platform/PlatformServices.h"
#include "radio/RadioLink.h"
#include "settings/Preferences.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <future>

class Companion;
class ConfigWindow;
class EIBIWIndow;
class MainMenuBar;
class RadioControl;
class SerialDebugWindow;
class ScheduleUpdateCheck;
class SeasonDownload;
class QTimer;

// The application object and composition root: owns every setting and the radio links, builds
// the menu bar, creates the windows on request and connects them.
class App : public QObject
{
    Q_OBJECT
public:
    explicit App(PlatformServices services, QObject* parent = nullptr);
    ~App() override;

    // Start-up: colours, preferences, the radio link (set up twice), "Running", the main window.
    void Event_Open();
    // Quit: the Generic close command, then the preferences file.
    void Event_Close();

    bool _ConfigurationItem_Action();
    bool _AboutItem_Action();
    bool _SerialDebugWindowItem_Action();
    // View > Use Days and Dates: bold and On Now judge days and dates, or the time of day only.
    bool _UseDaysAndDatesItem_Action();
    // View > Set Mode When Tuning: a double-click sets the radio's mode before the frequency.
    bool _SetModeWhenTuningItem_Action();
    // File > Open Schedule...: the file chosen is listed and kept as the documents schedule.
    bool _OpenScheduleItem_Action();
    // File > Download Current Season.
    bool _DownloadSeasonItem_Action();
    // File > Download New Seasons Automatically: the setting toggled, and a check when turned on.
    bool _AutoDownloadSeasonsItem_Action();
    // While automatic season downloads are on: downloads the current season, or only says that
    // it has begun, as the rule decides. Runs once the window is open and every six hours.
    void checkSeason();
    QTimer* seasonTimer() const { return m_seasonTimer; }

    void ReadPrefs();
    void WritePrefs();

    // The radio link set up again from the settings (RadioControl and its link do the work).
    void ConfigInterface();
    RadioControl& radio() { return *m_radio; }

    // The general log (the platform's log) and the serial debug log (the debug window, while
    // open).
    void DebugString(const QString& line);
    void SerialDebugString(const QString& text);
    void SerialDebugStringColor(const QColor& color, const QString& text);

    // The windows, created when none is open.
    EIBIWIndow* mainWindow();
    ConfigWindow* configWindow();
    SerialDebugWindow* serialDebugWindow();
    // The open windows, or null.
    EIBIWIndow* openMainWindow() const;
    ConfigWindow* openConfigWindow() const;
    SerialDebugWindow* openSerialDebugWindow() const;

    MainMenuBar& menus() { return *m_menuBar; }
    // Favourites, reminders, the timeline and the map, beside the main window: made once the main
    // window has first painted, or when first asked for; null without a main window.
    Companion* companion();
    Preferences& prefs() { return m_prefs; }
    const PlatformServices& services() const { return m_services; }
    // The schedule update check (File > New Sked Check, and at the main window's opening).
    ScheduleUpdateCheck& updateCheck() { return *m_updateCheck; }
    // The download of the current EiBi season into the documents folder.
    SeasonDownload& seasonDownload() { return *m_seasonDownload; }

    static QString version();
    // Help > About: the name and version, what Orbelle does, the credit to EiBi and the licence.
    static QString aboutText();

    bool serialDebugOpen = false;
    QColor redColor;
    QColor blueColor;

private:
    // A result of the season download: in the main window's status bar and the log.
    void showSeasonNote(const QString& text);
    void showTraffic(RadioLink::Direction direction, const QByteArray& bytes);
    // The link type chosen, in the main window's frequency label ("No radio" without one).
    void showLinkType(EIBIWIndow* window) const;

    PlatformServices m_services;
    Preferences m_prefs;
    MainMenuBar* m_menuBar;
    RadioControl* m_radio;
    ScheduleUpdateCheck* m_updateCheck;
    SeasonDownload* m_seasonDownload;
    QTimer* m_seasonTimer;
    QPointer<EIBIWIndow> m_mainWindow;
    // The schedule of the main window's start, read from Event_Open on.
    std::future<DefaultSchedule> m_startSchedule;
    QPointer<ConfigWindow> m_configWindow;
    QPointer<Companion> m_companion;
    QPointer<SerialDebugWindow> m_serialDebugWindow;
};

#pragma once

#include "geo/SiteTable.h"
#include "geo/WorldMap.h"
#include "map/EntrySites.h"
#include "map/SiteDistances.h"
#include "receptionlog/LogEntryForm.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class EIBIWIndow;
class FavouritesService;
class MainMenuBar;
class MapWindow;
class Notifier;
class ReceptionLog;
class ReceptionLogWindow;
class QLabel;
class QTimer;
class RadioControl;
class TimelineWindow;
struct PlatformServices;
struct Preferences;

// The listener's side of Orbelle beside the main window: favourites and their reminders, the
// star, km and Bearing columns, the timeline and the map. Made by App once the main window is;
// it connects these with the window, the menus and the radio, each connection once.
class Companion : public QObject
{
    Q_OBJECT
public:
    // writePrefs stores the settings at once (a choice that is not made in an open window).
    Companion(const PlatformServices& services, Preferences& prefs, MainMenuBar& menus,
              RadioControl& radio, EIBIWIndow& window, std::function<void()> writePrefs,
              QObject* parent = nullptr);
    ~Companion() override;

    FavouritesService& favourites() const { return *m_favourites; }
    ReceptionLog& receptionLog() const { return *m_log; }
    // What the Log form starts with: the selected broadcast, at the radio's exact frequency when
    // its link reports one, now.
    LogPrefill logPrefill() const;
    ReceptionLogWindow* receptionLogWindow();
    ReceptionLogWindow* openReceptionLogWindow() const;
    // The windows, made when first asked for.
    TimelineWindow* timelineWindow();
    MapWindow* mapWindow();
    TimelineWindow* openTimelineWindow() const;
    MapWindow* openMapWindow() const;
    // The settings changed in the configuration window: the place and the reminders' default.
    void settingsChanged();
    // The radio link was set up again, or said what it is doing.
    void radioChanged();

private:
    void addMenuHandlers();
    void scheduleChanged();
    void listChanged();
    void selectionChanged();
    // The entry's row selected in the list and scrolled into view (none when it is not listed).
    void selectInList(int entry);
    void minuteTick();
    void locate();
    void showExtras();
    bool toggleFavourite(bool station);
    bool editReminder();
    bool importFavourites();
    bool exportFavourites();
    void tuneEntry(double kHz, int entry);
    bool logReception();
    bool toggleOnlyUnheard();

    const PlatformServices& m_services;
    Preferences& m_prefs;
    MainMenuBar& m_menus;
    RadioControl& m_radio;
    EIBIWIndow& m_window;
    std::function<void()> m_writePrefs;
    FavouritesService* m_favourites;
    Notifier* m_notifier = nullptr;
    QLabel* m_nextReminder;
    QTimer* m_minuteTimer;
    SiteTable m_sites;
    std::optional<WorldMap> m_world;
    std::unique_ptr<EntrySites> m_entrySites;
    SiteDistances m_distances;
    QPointer<TimelineWindow> m_timeline;
    QPointer<MapWindow> m_map;
    ReceptionLog* m_log;
    QPointer<ReceptionLogWindow> m_logWindow;
    std::optional<double> m_radioKHz;
};

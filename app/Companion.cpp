/*
 * Runs the features that sit beside the main window: favourites and their reminders, the reception
 * log, distances to transmitter sites, and the timeline, map and reception-log windows, which are
 * made on first request. It holds references to the preferences, the menu bar, the radio control
 * and the main window, so it must not outlive them. A schedule change rebuilds the entry-to-site
 * table and the distances and pushes per-entry extras into the list model. Changes to the list and
 * its selection are passed on to any open timeline and map, and clicks in them select rows in the
 * list. Tuning requests from favourites, notifications, the timeline and the log window all end at
 * the radio control.
 */
#include "Companion.h"

#include "app/MainMenuBar.h"
#include "geo/LocationText.h"
#include "mainwindow/EIBIWIndow.h"
#include "map/MapWindow.h"
#include "platform/PlatformServices.h"
#include "radio/LinkTypes.h"
#include "radio/RadioControl.h"
#include "receptionlog/ReceptionLog.h"
#include "receptionlog/ReceptionLogWindow.h"
#include "schedule/ResourceText.h"
#include "settings/Preferences.h"
#include "timeline/TimelineWindow.h"
#include "userdata/FavouritesService.h"
#include "userdata/Notifier.h"
#include "userdata/ReminderDialog.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTimer>

// Sites are read before scheduleChanged runs at the end, because it needs them. The label is made
// without a parent and is reparented to the status bar when inserted.
Companion::Companion(const PlatformServices& services, Preferences& prefs, MainMenuBar& menus,
                     RadioControl& radio, EIBIWIndow& window, std::function<void()> writePrefs,
                     QObject* parent)
    : QObject(parent), m_services(services), m_prefs(prefs), m_menus(menus), m_radio(radio),
      m_window(window), m_writePrefs(std::move(writePrefs)),
      m_favourites(new FavouritesService(services.folders.appData, services.nowUtc, this)),
      m_nextReminder(new QLabel), m_minuteTimer(new QTimer(this)),
      m_log(new ReceptionLog(services.folders.appData, services.nowUtc, this))
{
    m_sites =
        SiteTable::read(ResourceText(services.folders.resources).text(QStringLiteral("sites.txt")));
    m_favourites->setDefaultReminderMinutes(prefs.reminderMinutes);
    m_favourites->setLanguageNames(
        [this](const QString& code) { return m_window.filters().names().languageName(code); });
    // Only one unavailability note is shown; the favourites' note takes precedence over the log's.
    if (!m_favourites->isAvailable())
        m_window.showScheduleNote(m_favourites->unavailableNote());
    else if (!m_log->isAvailable())
        m_window.showScheduleNote(m_log->unavailableNote());
    // A change in what was heard alters the star tips and, with Show Only Unheard on, also which
    // rows belong in the list.
    connect(m_log, &ReceptionLog::heardChanged, this, [this] {
        showExtras();
        if (m_prefs.showOnlyUnheard)
            m_window.PushButtonAll_Action();
    });
    connect(m_window.PushButtonLog(), &QPushButton::clicked, this, &Companion::logReception);
    // The notifier is optional. Without it, nothing shows the reminders, but favourites can still
    // request tuning directly.
    if (services.makeNotifier)
        m_notifier = services.makeNotifier(this);
    if (m_notifier) {
        connect(m_favourites, &FavouritesService::remind, m_notifier, &Notifier::show);
        connect(m_notifier, &Notifier::tuneChosen, this, &Companion::tuneEntry);
    }
    connect(m_favourites, &FavouritesService::tuneRequested, this, &Companion::tuneEntry);
    connect(m_favourites, &FavouritesService::nextReminderChanged, this, [this] { showExtras(); });
    connect(m_favourites, &FavouritesService::favouritesChanged, this, [this] {
        showExtras();
        // The Favourites button lists what the favourites are now.
        if (m_window.PushButtonFavourites()->isChecked())
            m_window.PushButtonAll_Action();
    });
    m_nextReminder->setObjectName(QStringLiteral("LabelNextReminder"));
    m_window.statusBar()->insertPermanentWidget(0, m_nextReminder);

    connect(&m_window, &EIBIWIndow::scheduleChanged, this, &Companion::scheduleChanged);
    const QAbstractItemModel* model = m_window.listModel();
    // A reset, a layout change or inserted rows all mean the set or order of listed entries may
    // differ, so each one re-sends the whole list to the timeline and the map.
    connect(model, &QAbstractItemModel::modelReset, this, &Companion::listChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &Companion::listChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Companion::listChanged);
    connect(m_window.Listbox1()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Companion::selectionChanged);
    // The star reports a list row, which entryAt turns into the schedule entry the favourites
    // service is given.
    connect(m_window.Listbox1(), &ScheduleListView::starClicked, this,
            [this](int row) { m_favourites->toggleBroadcast(m_window.listModel()->entryAt(row)); });
    // The timeline's now line and the map's grey line move once a minute.
    m_minuteTimer->setInterval(15000);
    // minuteTick reads the clock afresh on each timeout, so the interval sets only how often the
    // windows are brought up to date.
    connect(m_minuteTimer, &QTimer::timeout, this, &Companion::minuteTick);
    m_minuteTimer->start();

    connect(&m_radio, &RadioControl::stateText, this, &Companion::radioChanged);
    connect(&m_radio, &RadioControl::statusNote, this, &Companion::radioChanged);
    // The reported frequency is kept for logPrefill, which prefers it to the schedule's when the
    // link type reports frequencies.
    connect(&m_radio, &RadioControl::frequencyReported, this, [this](double kHz) {
        m_radioKHz = kHz;
        radioChanged();
    });
    // The schedule and the radio state are given to favourites before startMinuteChecks begins its
    // checks. At start, the list is rebuilt only when the unheard filter is on.
    addMenuHandlers();
    scheduleChanged();
    radioChanged();
    if (QAction* item = m_menus.item(QStringLiteral("ShowOnlyUnheardItem")))
        item->setChecked(m_prefs.showOnlyUnheard);
    if (m_prefs.showOnlyUnheard)
        m_window.PushButtonAll_Action();
    m_favourites->startMinuteChecks();
}

Companion::~Companion()
{
    // The map window holds a pointer to m_sites, a member of this object. Deleting the windows in
    // the destructor body removes them before the members they point into are destroyed.
    delete m_timeline;
    delete m_map;
    delete m_logWindow;
}

TimelineWindow* Companion::openTimelineWindow() const
{
    return m_timeline;
}

MapWindow* Companion::openMapWindow() const
{
    return m_map;
}

void Companion::addMenuHandlers()
{
    // These are all application handlers keyed by item name. toggleFavourite's argument picks a
    // station (true) or a single broadcast (false).
    m_menus.setApplicationHandler(QStringLiteral("FavouriteBroadcastItem"),
                                  [this] { return toggleFavourite(false); });
    m_menus.setApplicationHandler(QStringLiteral("FavouriteStationItem"),
                                  [this] { return toggleFavourite(true); });
    m_menus.setApplicationHandler(QStringLiteral("ReminderItem"),
                                  [this] { return editReminder(); });
    m_menus.setApplicationHandler(QStringLiteral("ImportFavouritesItem"),
                                  [this] { return importFavourites(); });
    m_menus.setApplicationHandler(QStringLiteral("ExportFavouritesItem"),
                                  [this] { return exportFavourites(); });
    m_menus.setApplicationHandler(QStringLiteral("LogReceptionItem"),
                                  [this] { return logReception(); });
    m_menus.setApplicationHandler(QStringLiteral("ShowOnlyUnheardItem"),
                                  [this] { return toggleOnlyUnheard(); });
    m_menus.setApplicationHandler(QStringLiteral("ReceptionLogItem"), [this] {
        ReceptionLogWindow* w = receptionLogWindow();
        w->show();
        w->raise();
        w->activateWindow();
        return true;
    });
    m_menus.setApplicationHandler(QStringLiteral("TimelineItem"), [this] {
        TimelineWindow* w = timelineWindow();
        w->show();
        w->raise();
        w->activateWindow();
        return true;
    });
    m_menus.setApplicationHandler(QStringLiteral("MapItem"), [this] {
        MapWindow* w = mapWindow();
        w->show();
        w->raise();
        w->activateWindow();
        return true;
    });
}

void Companion::scheduleChanged()
{
    // The table is the window's current schedule. Favourites, the entry-to-site table and any map
    // are all pointed at it again, and then the distances are recomputed against the new
    // entry-to-site table.
    const ScheduleTable& table = m_window.schedule();
    m_favourites->setSchedule(&table);
    m_entrySites = std::make_unique<EntrySites>(table, m_sites);
    if (m_map)
        m_map->setSchedule(&table);
    locate();
}

void Companion::locate()
{
    // An unparsable or empty location gives no position: the distance columns are hidden and the
    // map gets no listener. Without an entry-to-site table the distances are left empty.
    const std::optional<LatLon> where = LocationText::parse(m_prefs.listenerLocation);
    m_distances =
        m_entrySites ? SiteDistances::compute(*m_entrySites, m_sites, where) : SiteDistances{};
    m_window.Listbox1()->showDistances(where.has_value());
    if (m_map)
        m_map->setListener(where);
    showExtras();
}

void Companion::showExtras()
{
    // The lambdas capture the favourites, log and table pointers rather than this, and km and
    // bearing point into m_distances. So this must run again whenever m_distances or the schedule
    // is replaced, as locate does.
    EntryExtras extras;
    FavouritesService* favourites = m_favourites;
    extras.isFavourite = [favourites](int entry) { return favourites->isFavourite(entry); };
    const ReceptionLog* log = m_log;
    const ScheduleTable* table = &m_window.schedule();
    extras.wasHeard = [log, table](int entry) {
        return log->heard().wasHeard(table->stationArray.at(entry));
    };
    extras.starTip = [favourites, log, table](int entry) {
        QStringList lines{favourites->movedText(entry),
                          log->heard().summaryText(table->stationArray.at(entry))};
        lines.removeAll(QString());
        return lines.join(u'\n');
    };
    extras.onlyUnheard = m_prefs.showOnlyUnheard;
    extras.km = &m_distances.km;
    extras.bearing = &m_distances.bearing;
    extras.siteTip = [this](int entry) {
        // An entry beyond the entry-to-site table, or one without a site, gets index −1 and so an
        // empty tip.
        const int site =
            m_entrySites && entry < m_entrySites->size() ? m_entrySites->siteOf(entry) : -1;
        return site < 0 ? QString() : m_sites.describe(site);
    };
    m_window.listModel()->setExtras(std::move(extras));

    QStringList status;
    if (!m_favourites->nextReminderText().isEmpty())
        status.append(m_favourites->nextReminderText());
    if (!m_favourites->notInSeasonText().isEmpty())
        status.append(m_favourites->notInSeasonText());
    // Empty parts are skipped, so a single text has no separator; two texts are joined by a middle
    // dot with a space on each side.
    m_nextReminder->setText(status.join(QStringLiteral(" \u00b7 ")));
    if (m_timeline) {
        // The timeline is given the starred entries as a set, found by testing every schedule
        // entry.
        QSet<int> starred;
        for (int e = 0; e < m_window.schedule().size(); ++e) {
            if (m_favourites->isFavourite(e))
                starred.insert(e);
        }
        m_timeline->setFavourites(starred);
    }
}

void Companion::listChanged()
{
    // With neither window open, nothing is collected.
    if (!m_timeline && !m_map)
        return;
    QList<int> entries;
    entries.reserve(m_window.ListCount());
    for (const ListedEntry& row : m_window.listModel()->rows())
        entries.append(row.entry);
    if (m_timeline)
        m_timeline->setListed(entries);
    if (m_map)
        m_map->setListed(entries);
}

void Companion::selectionChanged()
{
    // When nothing is selected, the negative entry is passed on unchanged to both windows.
    const int entry = m_window.selectedEntry();
    if (m_timeline)
        m_timeline->selectEntry(entry);
    if (m_map)
        m_map->selectEntry(entry);
}

void Companion::selectInList(int entry)
{
    const int row = m_window.listModel()->rowOf(entry);
    // An entry the current filters do not list has row −1 and leaves the selection as it is.
    if (row < 0)
        return;
    m_window.setListIndex(row);
    m_window.Listbox1()->scrollTo(m_window.listModel()->index(row, 0));
}

void Companion::minuteTick()
{
    const QDateTime now = m_services.nowUtc().toUTC();
    if (m_timeline) {
        m_timeline->setUseDaysAndDates(m_prefs.useDaysAndDates);
        m_timeline->setNow(now);
    }
    if (m_map)
        m_map->setNow(now, m_prefs.useDaysAndDates);
}

void Companion::settingsChanged()
{
    // The reminder default and the listener location may have changed with the settings, so both
    // are applied again.
    m_favourites->setDefaultReminderMinutes(m_prefs.reminderMinutes);
    locate();
}

void Companion::radioChanged()
{
    const RadioLink* link = m_radio.link();
    // With no link at all, favourites are told the link is not working.
    m_favourites->setRadioLinkWorking(link && link->isWorking());
}

void Companion::tuneEntry(double kHz, int entry)
{
    const ScheduleTable& table = m_window.schedule();
    // The link state is refreshed first, so favourites know it at the moment of tuning. The
    // frequency is the one requested; the mode is that of the schedule entry.
    radioChanged();
    m_radio.tune(kHz, table.mode(entry));
}

bool Companion::toggleFavourite(bool station)
{
    const int entry = m_window.selectedEntry();
    // Without a selection, the action returns false.
    if (entry < 0)
        return false;
    if (station)
        m_favourites->toggleStation(entry);
    else
        m_favourites->toggleBroadcast(entry);
    return true;
}

bool Companion::editReminder()
{
    const int entry = m_window.selectedEntry();
    if (entry < 0)
        return false;
    // An entry that is not yet any favourite is made a broadcast favourite so it can carry a
    // reminder. If that still yields no favourite, false is returned.
    if (!m_favourites->isFavourite(entry))
        m_favourites->toggleBroadcast(entry);
    const std::optional<Favourite> favourite = m_favourites->favouriteOf(entry);
    if (!favourite)
        return false;
    ReminderDialog dialog(*favourite, &m_window);
    // The modal dialog's settings are stored only when it is accepted.
    if (dialog.exec() == QDialog::Accepted)
        m_favourites->setReminder(favourite->id, dialog.settings());
    return true;
}

bool Companion::importFavourites()
{
    // Without a file chooser the import returns false; a cancelled choice (an empty path) still
    // returns true. The chooser's last argument is false for opening and true for saving, as in
    // the log window's seams.
    if (!m_services.chooseFile)
        return false;
    const QString path = m_services.chooseFile(&m_window, QStringLiteral("Import Favourites"),
                                               QStringLiteral("CSV files (*.csv)"), false);
    if (path.isEmpty())
        return true;
    m_window.showScheduleNote(m_favourites->importCsv(path).message);
    return true;
}

bool Companion::exportFavourites()
{
    if (!m_services.chooseFile)
        return false;
    const QString path = m_services.chooseFile(&m_window, QStringLiteral("Export Favourites"),
                                               QStringLiteral("CSV files (*.csv)"), true);
    if (path.isEmpty())
        return true;
    // An empty string from exportCsv means success.
    const QString error = m_favourites->exportCsv(path);
    m_window.showScheduleNote(
        error.isEmpty() ? QStringLiteral("The favourites were exported to %1.").arg(path) : error);
    return true;
}

TimelineWindow* Companion::timelineWindow()
{
    if (!m_timeline) {
        m_timeline = new TimelineWindow(&m_window.schedule());
        TimelineWindow* w = m_timeline;
        w->setCodeNames(m_window.filters().names());
        w->setUseDaysAndDates(m_prefs.useDaysAndDates);
        w->setNow(m_services.nowUtc().toUTC());
        // The stored colouring is clamped to 0–2 before the cast: 5 becomes 2, and −1 becomes 0.
        w->setColourBy(ColourBy(qBound(0, m_prefs.timelineColourBy, 2)));
        w->setHideNotToday(m_prefs.timelineHideNotToday);
        if (m_services.showMessage)
            w->setShowMessage(m_services.showMessage);
        if (m_services.chooseFile)
            w->setSaveFileChooser([this](QWidget* parent, const QString& caption,
                                         const QString& name, const QString& filter) {
                // The suggested file name is ignored, because the platform chooser is given only
                // caption, filter and the save flag.
                Q_UNUSED(name);
                return m_services.chooseFile(parent, caption, filter, true);
            });
        connect(w, &TimelineWindow::entrySelected, this, &Companion::selectInList);
        connect(w, &TimelineWindow::entryActivated, this, [this](int entry) {
            // As a double-click on its row; an entry the list does not show is tuned directly.
            selectInList(entry);
            // Selecting fails when the filters hide the entry; the entry is then tuned straight
            // from the schedule's frequency and mode.
            if (m_window.selectedEntry() == entry)
                m_window.Listbox1_DoubleClick();
            else
                m_window.SetRadioFreq(m_window.schedule().freqArray.at(entry),
                                      m_window.schedule().mode(entry));
        });
        connect(w, &TimelineWindow::optionsChanged, this, [this] {
            // Options changed in the timeline are copied into the preferences and saved through
            // the callback.
            m_prefs.timelineColourBy = int(m_timeline->colourBy());
            m_prefs.timelineHideNotToday = m_timeline->hidesNotToday();
            m_writePrefs();
        });
        // A new window starts with the current favourites, listed entries and selection.
        showExtras();
        listChanged();
        w->selectEntry(m_window.selectedEntry());
    }
    return m_timeline;
}

MapWindow* Companion::mapWindow()
{
    if (!m_map) {
        // The world outline is read once and kept in m_world after the map window goes. If reading
        // fails, the map is made with no world pointer.
        if (!m_world)
            m_world = WorldMap::read(
                ResourceText(m_services.folders.resources).bytes(QStringLiteral("world-110m.bin")));
        m_map = new MapWindow(&m_window.schedule(), &m_sites, m_world ? &*m_world : nullptr);
        MapWindow* w = m_map;
        w->setListener(LocationText::parse(m_prefs.listenerLocation));
        w->setNow(m_services.nowUtc().toUTC(), m_prefs.useDaysAndDates);
        connect(w, &MapWindow::entriesClicked, this, [this](const QList<int>& entries) {
            // The site's broadcasts selected in the list, the first in view.
            QItemSelectionModel* selection = m_window.Listbox1()->selectionModel();
            // Entries the list does not show are skipped. The scroll target falls back to row 0
            // when the first entry is not listed, because rowOf then gives −1.
            selection->clearSelection();
            for (const int entry : entries) {
                const int row = m_window.listModel()->rowOf(entry);
                if (row >= 0)
                    selection->select(m_window.listModel()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            if (!entries.isEmpty())
                m_window.Listbox1()->scrollTo(m_window.listModel()->index(
                    qMax(0, m_window.listModel()->rowOf(entries.first())), 0));
        });
        listChanged();
        w->selectEntry(m_window.selectedEntry());
    }
    return m_map;
}

namespace {

BroadcastMode modeNamed(const QString& name)
{
    // Only USB, LSB and DRM are matched, ignoring case; any other name, including an empty one,
    // gives AM.
    for (const BroadcastMode mode : {BroadcastMode::USB, BroadcastMode::LSB, BroadcastMode::DRM}) {
        if (name.compare(BroadcastModes::name(mode), Qt::CaseInsensitive) == 0)
            return mode;
    }
    return BroadcastMode::AM;
}

} // namespace

LogPrefill Companion::logPrefill() const
{
    LogPrefill prefill;
    const ScheduleTable& table = m_window.schedule();
    const int entry = m_window.selectedEntry();
    if (entry >= 0) {
        const CodeNames& names = m_window.filters().names();
        // A code with no known name is shown as the code itself.
        const auto named = [](const QString& name, const QString& code) {
            return name.isEmpty() ? code : name;
        };
        const QString& country = table.ituArray.at(entry);
        const QString& language = table.langArray.at(entry);
        const QString& target = table.targetArray.at(entry);
        prefill.kHz = table.freqArray.at(entry);
        prefill.station = table.stationArray.at(entry);
        prefill.country = named(names.countryName(country), country);
        prefill.language = named(names.languageName(language), language);
        prefill.target = named(names.targetName(target), target);
        prefill.site = table.siteArray.at(entry);
        prefill.mode = BroadcastModes::name(table.mode(entry));
    }
    // The radio's own frequency, exactly, while its link reports one.
    if (m_radioKHz && m_radio.link() && m_radio.linkType().reportsFrequency)
        prefill.kHz = *m_radioKHz;
    return prefill;
}

bool Companion::logReception()
{
    // The form starts from the selection or the radio, and from the last logged entry or an empty
    // one when there is none. Nothing is added unless the form is accepted.
    LogEntryForm form(logPrefill(), m_log->lastEntry().value_or(LogEntry{}), m_services.nowUtc,
                      &m_window);
    if (form.exec() == QDialog::Accepted)
        m_log->add(form.entry());
    return true;
}

bool Companion::toggleOnlyUnheard()
{
    m_prefs.showOnlyUnheard = !m_prefs.showOnlyUnheard;
    if (QAction* item = m_menus.item(QStringLiteral("ShowOnlyUnheardItem")))
        item->setChecked(m_prefs.showOnlyUnheard);
    m_writePrefs();
    // The extras carry the onlyUnheard flag, so they are refreshed before the list is rebuilt with
    // it.
    showExtras();
    m_window.PushButtonAll_Action();
    return true;
}

ReceptionLogWindow* Companion::openReceptionLogWindow() const
{
    return m_logWindow;
}

ReceptionLogWindow* Companion::receptionLogWindow()
{
    if (!m_logWindow) {
        // Seams stay empty where the platform gives no chooser or message function; the window
        // gets only what is available.
        ReceptionLogWindow::Seams seams;
        if (m_services.chooseFile) {
            seams.saveFile = [this](QWidget* parent, const QString& caption, const QString&,
                                    const QString& filter) {
                return m_services.chooseFile(parent, caption, filter, true);
            };
            seams.openFile = [this](QWidget* parent, const QString& caption,
                                    const QString& filter) {
                return m_services.chooseFile(parent, caption, filter, false);
            };
        }
        if (m_services.showMessage)
            seams.message = [this](QWidget*, const QString&, const QString& text) {
                m_services.showMessage(text);
            };
        m_logWindow = new ReceptionLogWindow(*m_log, seams);
        connect(m_logWindow, &ReceptionLogWindow::tuneRequested, this,
                [this](double kHz, const QString& mode) { m_radio.tune(kHz, modeNamed(mode)); });
    }
    return m_logWindow;
}

/*
 * Acts as the application's composition root. The constructor builds the menu bar, the radio
 * control, the schedule update check, the season download and a six-hour timer, and wires their
 * signals to the log, the message box and the main window. Event_Open then reads the preferences,
 * starts parsing the schedule in the background, sets up the radio link and shows the main window,
 * deferring the companion and the first season check. Windows are made on first request and held
 * in QPointer members, so the open...Window accessors read null once a window is destroyed. Every
 * setting lives in the one m_prefs, and each change to it is followed by WritePrefs.
 */
#include "App.h"

#include "app/Companion.h"
#include "app/MainMenuBar.h"
#include "diagnostics/SerialDebugWindow.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/EIBIWIndow.h"
#include "mainwindow/ScheduleStatus.h"
#include "mainwindow/ScheduleStatusBar.h"
#include "mainwindow/WindowPlacement.h"
#include "radio/CivCodec.h"
#include "radio/LinkTypes.h"
#include "radio/RadioControl.h"
#include "schedule/LocalFile.h"
#include "settings/ConfigWindow.h"
#include "settings/PrefsFile.h"
#include "update/ScheduleUpdateCheck.h"
#include "update/SeasonDownload.h"
#include "update/SeasonDownloadRule.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QTimeZone>
#include <QTimer>

// The header declares m_services and m_prefs before the objects built here. So m_services already
// holds the moved services when its fields are read below, and m_prefs exists with its defaults
// before the radio, the update check and the season download are given it. ReadPrefs later fills
// that same object.
App::App(PlatformServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_menuBar(new MainMenuBar(this)),
      m_radio(new RadioControl(m_prefs, {m_services.serialPortNames, m_services.sdrDxDestination},
                               this)),
      m_updateCheck(new ScheduleUpdateCheck(
          m_prefs, m_services.updateBaseUrl, m_services.folders.documents,
          [this](const QString& line) { DebugString(line); }, this)),
      m_seasonDownload(new SeasonDownload(m_prefs, m_services.eibiBaseUrl,
                                          m_services.folders.documents, m_services.nowUtc, this)),
      m_seasonTimer(new QTimer(this))
{
    // What concerns the main window is connected where the window is made.
    connect(m_radio, &RadioControl::traffic, this, &App::showTraffic);
    // Radio problems reach the user only when the platform supplies a message function; otherwise
    // they are dropped.
    connect(m_radio, &RadioControl::problem, this, [this](const QString& text) {
        if (m_services.showMessage)
            m_services.showMessage(text);
    });
    // Status notes go to the log here and, once the main window exists, also to its radio label,
    // which is connected in mainWindow.
    connect(m_radio, &RadioControl::statusNote, this, &App::DebugString);
    connect(m_radio, &RadioControl::logLine, this, &App::DebugString);
    // Progress is shown only in an existing main window; without one it is discarded, not queued.
    connect(m_seasonDownload, &SeasonDownload::progress, this, [this](qint64 got, qint64 total) {
        if (EIBIWIndow* window = openMainWindow())
            window->scheduleStatusBar()->showProgress(m_seasonDownload->requestedSeason(), got,
                                                      total);
    });
    connect(m_seasonDownload, &SeasonDownload::finished, this,
            [this](const Season&, bool replaced, const QString& message) {
                WritePrefs(); // the download's record
                // The new file is listed at once, with the filters as they are, and the note
                // says how many broadcasts it holds.
                EIBIWIndow* window = openMainWindow();
                // A download that did not replace the file, or one that finishes with no window to
                // reload, only reports its message.
                if (!replaced || !window) {
                    showSeasonNote(message);
                    return;
                }
                // The window reloads before the count is taken, so the number given is that of the
                // new file's broadcasts as listed.
                window->reloadSchedule();
                showSeasonNote(message + QStringLiteral(": ") +
                               ScheduleStatus::broadcastCount(window->listedSchedule().broadcasts));
            });
    connect(m_seasonDownload, &SeasonDownload::failed, this, [this](const QString& reason) {
        showSeasonNote(QStringLiteral("Season download failed: ") + reason);
    });
    connect(m_updateCheck, &ScheduleUpdateCheck::currentVersionChanged, this, &App::WritePrefs);
    // 6 × 60 × 60 × 1000 = 21,600,000 ms, or six hours. The timer is started only at the end of
    // Event_Open, so its first timeout comes six hours after start-up.
    m_seasonTimer->setInterval(6 * 60 * 60 * 1000);
    connect(m_seasonTimer, &QTimer::timeout, this, &App::checkSeason);
    // Each handler is looked up by the item's name string, so these names must match the ones the
    // menu bar gives its items. Window-specific items are bound in mainWindow and
    // serialDebugWindow.
    m_menuBar->setApplicationHandler(QStringLiteral("ConfigurationItem"),
                                     [this] { return _ConfigurationItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("AboutItem"),
                                     [this] { return _AboutItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("SerialDebugWindowItem"),
                                     [this] { return _SerialDebugWindowItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("UseDaysAndDatesItem"),
                                     [this] { return _UseDaysAndDatesItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("SetModeWhenTuningItem"),
                                     [this] { return _SetModeWhenTuningItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("OpenScheduleItem"),
                                     [this] { return _OpenScheduleItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("DownloadSeasonItem"),
                                     [this] { return _DownloadSeasonItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("AutoDownloadSeasonsItem"),
                                     [this] { return _AutoDownloadSeasonsItem_Action(); });
}

App::~App()
{
    // The companion goes first because it holds a reference to the main window. Each QPointer
    // reads null once its object has been destroyed, so deleting an already closed window does
    // nothing.
    delete m_companion;
    delete m_configWindow;
    delete m_serialDebugWindow;
    delete m_mainWindow;
}

QString App::version()
{
    return QStringLiteral(ORBELLE_VERSION);
}

void App::Event_Open()
{
    // The colours are set before any serial debug window can exist, because serialDebugWindow
    // hands them to the window as its legend and showTraffic paints with them.
    redColor = QColor(0xFF, 0x00, 0x00);
    blueColor = QColor(0x00, 0x00, 0xFF);
    // Preferences must be read before the schedule load starts, because the load is given m_prefs.
    ReadPrefs();
    // The schedule is read and parsed while the radio link is set up and the window is built.
    const Folders& folders = m_services.folders;
    // The future is moved into the main window when mainWindow first builds it, so only that first
    // window receives it.
    m_startSchedule = DefaultSchedule::loadParsedAsync(folders.documents, folders.application,
                                                       folders.resources, m_prefs);
    // These set-ups run before the window exists and cannot reach its labels; mainWindow replays
    // the link type and the link's current state text once it has built the window.
    ConfigInterface();
    ConfigInterface();
    DebugString(QStringLiteral("Running"));
    EIBIWIndow* window = mainWindow();
    window->show();
    window->raise();
    window->activateWindow();
    // Favourites, reminders, distances: once the window is up (and whatever else waits for it).
    new AfterFirstPaint([this] { QTimer::singleShot(0, this, [this] { companion(); }); }, this);
    // The first look at the season waits until the window is up, and never holds it.
    QTimer::singleShot(0, this, &App::checkSeason);
    m_seasonTimer->start();
}

void App::Event_Close()
{
    // The radio is told first, while the link is still up. The layout is then stored into m_prefs,
    // so the single WritePrefs below saves it.
    m_radio->sendCloseGenericMessage();
    // The window's size, place and column widths are kept with the settings.
    if (EIBIWIndow* window = openMainWindow())
        window->storeLayout();
    WritePrefs();
}

bool App::_ConfigurationItem_Action()
{
    ConfigWindow* window = configWindow();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

QString App::aboutText()
{
    return QStringLiteral("Orbelle ") + version() +
           QStringLiteral("\n\nLists the shortwave broadcasts of the EiBi schedule, those on the "
                          "air now in bold, and tunes your receiver to the one you choose.\n\n"
                          "Schedules by EiBi (Eike Bierwirth): http://www.eibispace.de/\n\n"
                          "Licence: GNU General Public License, version 3 or later "
                          "(GPL-3.0-or-later). Orbelle comes with no warranty.");
}

bool App::_AboutItem_Action()
{
    m_services.showMessage(aboutText());
    return true;
}

bool App::_UseDaysAndDatesItem_Action()
{
    m_prefs.useDaysAndDates = !m_prefs.useDaysAndDates;
    m_menuBar->item(QStringLiteral("UseDaysAndDatesItem"))->setChecked(m_prefs.useDaysAndDates);
    WritePrefs();
    // Bold and On Now are judged again at once.
    if (EIBIWIndow* window = openMainWindow())
        window->PushButtonAll_Action();
    return true;
}

bool App::_SetModeWhenTuningItem_Action()
{
    m_prefs.setModeWhenTuning = !m_prefs.setModeWhenTuning;
    m_menuBar->item(QStringLiteral("SetModeWhenTuningItem"))->setChecked(m_prefs.setModeWhenTuning);
    WritePrefs();
    return true;
}

bool App::_SerialDebugWindowItem_Action()
{
    SerialDebugWindow* window = serialDebugWindow();
    window->show();
    window->raise();
    window->activateWindow();
    // Only this action sets serialDebugOpen. The window's closed signal, connected in
    // serialDebugWindow, clears it, and showTraffic formats nothing while it is false.
    serialDebugOpen = true;
    return true;
}

bool App::_OpenScheduleItem_Action()
{
    EIBIWIndow* window = mainWindow();
    // The path is empty when the platform supplies no chooser or the user cancels, and then
    // nothing is opened.
    const QString path =
        m_services.chooseScheduleFile ? m_services.chooseScheduleFile(window) : QString();
    if (path.isEmpty())
        return true;
    // A copy of the whole preferences is compared after opening, so the file is written only when
    // opening the schedule changed a setting.
    const Preferences before = m_prefs;
    window->openSchedule(path);
    // The file kept is the user's from now on: Orbelle's record of its own download is gone.
    if (m_prefs != before)
        WritePrefs();
    return true;
}

bool App::_DownloadSeasonItem_Action()
{
    // A running download is reported rather than restarted. A false return from start is reported
    // as there being no server to download from.
    if (m_seasonDownload->isBusy())
        showSeasonNote(QStringLiteral("A season download is already under way"));
    else if (!m_seasonDownload->start(SeasonDownload::Trigger::Manual))
        showSeasonNote(QStringLiteral("No EiBi server is set; the season cannot be downloaded"));
    return true;
}

bool App::_AutoDownloadSeasonsItem_Action()
{
    m_prefs.autoDownloadSeasons = !m_prefs.autoDownloadSeasons;
    m_menuBar->item(QStringLiteral("AutoDownloadSeasonsItem"))
        ->setChecked(m_prefs.autoDownloadSeasons);
    WritePrefs();
    // Turning the option on checks at once instead of waiting up to six hours for the timer.
    // Turning it off leaves the timer running, and checkSeason then returns at its first test.
    if (m_prefs.autoDownloadSeasons)
        checkSeason();
    return true;
}

void App::checkSeason()
{
    // Nothing happens while the option is off, while no server is configured, or while a download
    // is already running, so a timer tick never starts a second download.
    if (!m_prefs.autoDownloadSeasons || !m_seasonDownload->isConfigured() ||
        m_seasonDownload->isBusy())
        return;
    // The time is converted to UTC so that the rule and Season::of judge the date by UTC, not by
    // the computer's local day.
    const QDateTime now = m_services.nowUtc().toUTC();
    const SeasonDownloadRule::Situation situation =
        SeasonDownloadRule::situation(m_prefs, now, m_services.folders.documents);
    // The rule turns the preferences, the time and the documents folder into a situation and then
    // into one of three actions. Only Download starts anything; TellUser only shows a note naming
    // the current season.
    switch (SeasonDownloadRule::decide(situation)) {
    case SeasonDownloadRule::Action::Download:
        m_seasonDownload->start(SeasonDownload::Trigger::Automatic);
        break;
    case SeasonDownloadRule::Action::TellUser:
        showSeasonNote(ScheduleStatus::newSeasonNote(Season::of(now.date())));
        break;
    case SeasonDownloadRule::Action::None:
        break;
    }
}

void App::showSeasonNote(const QString& text)
{
    // Without a main window the note goes to the log. With one, the progress display is ended
    // first and the note takes its place.
    EIBIWIndow* window = openMainWindow();
    if (!window) {
        DebugString(text);
        return;
    }
    window->scheduleStatusBar()->endProgress();
    window->showScheduleNote(text);
}

void App::ReadPrefs()
{
    // A missing, unreadable or short file gives the defaults for whatever it does not hold.
    QByteArray bytes;
    // With no preferences folder the file is not read at all, bytes stay empty and decode yields
    // the defaults.
    const QString path = QDir(m_services.folders.preferences).filePath(PrefsFile::fileName());
    if (!m_services.folders.preferences.isEmpty()) {
        // The read is capped at LocalFile::preferencesMaxBytes. A missing file is the normal first
        // run and is not warned about; any other failure is, and whatever bytes came back are
        // still decoded.
        const LocalFile::Content file =
            LocalFile::readRegular(path, LocalFile::preferencesMaxBytes);
        if (!file.ok() && file.failure != LocalFile::Failure::Missing)
            qWarning().noquote() << "Could not read the preferences file" << path + ":"
                                 << file.reason;
        bytes = file.bytes;
    }
    m_prefs = PrefsFile::decode(bytes);
    // A stored CI-V address that the codec rejects is replaced by the default one, and the log
    // records both values in hex.
    if (!CivCodec::isUsableAddress(m_prefs.civAddress)) {
        DebugString(QStringLiteral("The stored CI-V address %1 cannot be used; using %2")
                        .arg(CivCodec::myhex(m_prefs.civAddress),
                             CivCodec::myhex(Preferences::defaults().civAddress)));
        m_prefs.civAddress = Preferences::defaults().civAddress;
    }
    // Always the computer's offset, whatever the file holds; the fraction of an hour is dropped.
    m_prefs.UTCoffset = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    // The menu ticks are set from the preferences just read, so they agree with them from the
    // start.
    m_menuBar->item(QStringLiteral("NewSkedCheckItem"))->setChecked(m_prefs.autoCheckForNewSked);
    m_menuBar->item(QStringLiteral("UseDaysAndDatesItem"))->setChecked(m_prefs.useDaysAndDates);
    m_menuBar->item(QStringLiteral("SetModeWhenTuningItem"))->setChecked(m_prefs.setModeWhenTuning);
    m_menuBar->item(QStringLiteral("AutoDownloadSeasonsItem"))
        ->setChecked(m_prefs.autoDownloadSeasons);
}

void App::WritePrefs()
{
    // Written whole, beside the old file and renamed over it once complete; whatever is not a
    // regular file at its place is left alone.
    const QString folder = m_services.folders.preferences;
    const QString path = QDir(folder).filePath(PrefsFile::fileName());
    QString error;
    // Each failure is only logged; an empty error string from writeAtomic means the file was
    // written.
    if (folder.isEmpty())
        error = QStringLiteral("there is no preferences folder");
    else if (!QDir().mkpath(folder))
        error = QStringLiteral("cannot create the folder");
    else
        error = LocalFile::writeAtomic(path, PrefsFile::encode(m_prefs)).error;
    if (!error.isEmpty())
        DebugString(QStringLiteral("Could not write the preferences file %1: %2").arg(path, error));
}

void App::ConfigInterface()
{
    // The frequency label says "No radio" exactly while there is none; then the link set up
    // says what it is doing.
    if (EIBIWIndow* window = openMainWindow())
        showLinkType(window);
    m_radio->ConfigInterface();
}

void App::showLinkType(EIBIWIndow* window) const
{
    // An unknown stored type id falls back to the none entry. The second argument is true only
    // when the type has a factory, that is, when a link can actually be created.
    const LinkType* type = LinkTypes::find(m_prefs.radioInterfaceType);
    if (!type)
        type = &LinkTypes::none();
    window->showRadioInterface(QString(type->name), type->create != nullptr);
}

void App::showTraffic(RadioLink::Direction direction, const QByteArray& bytes)
{
    // Nothing is formatted for a closed debug window.
    if (!serialDebugOpen)
        return;
    // Hex is used if either the current link asks for it or the debug preference does.
    const bool inHex = m_radio->trafficInHex() || m_prefs.debugInHex;
    // Latin-1 shows every byte as one character, so nothing of the packet is lost in the log.
    const QString text = inHex ? CivCodec::hexText(bytes) : QString::fromLatin1(bytes);
    // Sent bytes are red, and every other direction is blue, matching the legend given to the
    // window.
    SerialDebugStringColor(direction == RadioLink::Direction::Sent ? redColor : blueColor, text);
}

void App::DebugString(const QString& line)
{
    if (m_services.log)
        m_services.log(line);
}

void App::SerialDebugString(const QString& text)
{
    if (m_serialDebugWindow)
        m_serialDebugWindow->AddText(text);
}

void App::SerialDebugStringColor(const QColor& color, const QString& text)
{
    if (m_serialDebugWindow)
        m_serialDebugWindow->AddColorText(color, text);
}

EIBIWIndow* App::openMainWindow() const
{
    // The QPointer converts to a raw pointer that is null once the window has been destroyed;
    // nothing is created here.
    return m_mainWindow;
}

ConfigWindow* App::openConfigWindow() const
{
    return m_configWindow;
}

SerialDebugWindow* App::openSerialDebugWindow() const
{
    return m_serialDebugWindow;
}

EIBIWIndow* App::mainWindow()
{
    if (!m_mainWindow) {
        // The update check runs as the window opens, before its schedule is read.
        if (m_prefs.autoCheckForNewSked)
            m_updateCheck->CheckForNewVersion();
        // The window gets a factory rather than a menu bar, so it builds its own bar from the
        // shared MainMenuBar. The start schedule future is moved in, leaving m_startSchedule
        // empty.
        m_mainWindow = new EIBIWIndow(
            m_services, m_prefs,
            [this](QWidget* window) { return m_menuBar->createMenuBar(window); }, nullptr,
            std::move(m_startSchedule));
        EIBIWIndow* window = m_mainWindow;
        m_menuBar->setWindowHandler(window, QStringLiteral("NewSkedCheckItem"),
                                    [window] { return window->_NewSkedCheckItem_Action(); });
        m_menuBar->setWindowHandler(window, QStringLiteral("EditCopy"),
                                    [window] { return window->_EditCopy_Action(); });
        m_menuBar->setWindowHandler(window, QStringLiteral("EditFind"), [window] {
            window->focusSearch();
            return true;
        });
        // When the window toggles the update-check setting, the menu tick follows and the
        // preferences are saved. Turning it on also runs a check straight away.
        connect(window, &EIBIWIndow::newSkedCheckToggled, this, [this](bool on) {
            if (QAction* item = m_menuBar->item(QStringLiteral("NewSkedCheckItem")))
                item->setChecked(on);
            WritePrefs();
            if (on)
                m_updateCheck->CheckForNewVersion();
        });
        // The radio and the window, directly.
        connect(window, &EIBIWIndow::tuneRequested, m_radio, &RadioControl::tune);
        connect(m_radio, &RadioControl::frequencyReported, window, &EIBIWIndow::NewFreqFromSdr);
        connect(m_radio, &RadioControl::tunedWithoutReadBack, window,
                &EIBIWIndow::rememberTunedFrequency);
        connect(m_radio, &RadioControl::statusNote, window, &EIBIWIndow::showRadioState);
        connect(m_radio, &RadioControl::stateText, window, &EIBIWIndow::showRadioLinkState);
        connect(m_radio, &RadioControl::tuneNotSent, window, &EIBIWIndow::showTuneNotSent);
        // The link was set up before the window existed: what it said then shows from the first
        // paint.
        showLinkType(window);
        if (!m_radio->currentStateText().isEmpty())
            window->showRadioLinkState(m_radio->currentStateText());
    }
    return m_mainWindow;
}

ConfigWindow* App::configWindow()
{
    if (!m_configWindow) {
        // Its edits reach m_prefs only through storeInto in the accepted handler below.
        m_configWindow =
            new ConfigWindow(m_prefs, m_services.serialPortNames, LinkTypes::choices(),
                             [this](QWidget* window) { return m_menuBar->createMenuBar(window); });
        connect(m_configWindow, &ConfigWindow::problem, this, [this](const QString& text) {
            if (m_services.showMessage)
                m_services.showMessage(text);
        });
        connect(m_configWindow, &ConfigWindow::accepted, this, [this] {
            // A copy of the old preferences lets the list be rebuilt only when the minimum or
            // maximum frequency changed.
            const Preferences before = m_prefs;
            m_configWindow->storeInto(m_prefs);
            WritePrefs();
            const bool newLimits =
                before.minFreq != m_prefs.minFreq || before.maxFreq != m_prefs.maxFreq;
            ConfigInterface();
            ConfigInterface();
            // The companion exists only after the first paint, so it is notified only if it has
            // already been made.
            if (m_companion)
                m_companion->settingsChanged();
            if (EIBIWIndow* window = openMainWindow()) {
                // The list is rebuilt with the new frequency limits at once.
                if (newLimits)
                    window->PushButtonAll_Action();
            }
        });
        // A new configuration window opens centred over the main window.
        if (EIBIWIndow* window = openMainWindow()) {
            // Placement happens once, when the window is created. With no screen known, an empty
            // rectangle is passed as the available area.
            const QScreen* screen = window->screen();
            m_configWindow->setGeometry(
                WindowPlacement::centredOver(window->geometry(), m_configWindow->size(),
                                             screen ? screen->availableGeometry() : QRect()));
        }
    }
    return m_configWindow;
}

SerialDebugWindow* App::serialDebugWindow()
{
    if (!m_serialDebugWindow) {
        m_serialDebugWindow = new SerialDebugWindow(
            [this](QWidget* window) { return m_menuBar->createMenuBar(window); });
        SerialDebugWindow* window = m_serialDebugWindow;
        window->setLegendColors(redColor, blueColor);
        m_menuBar->setWindowHandler(window, QStringLiteral("EditClear"),
                                    [window] { return window->_EditClear_Action(); });
        connect(m_serialDebugWindow, &SerialDebugWindow::closed, this,
                [this] { serialDebugOpen = false; });
    }
    return m_serialDebugWindow;
}

Companion* App::companion()
{
    if (!m_companion) {
        // Without a main window no companion is made and null is returned, so callers must check.
        // Event_Open defers the first call until after the first paint.
        EIBIWIndow* window = openMainWindow();
        if (!window)
            return nullptr;
        m_companion = new Companion(m_services, m_prefs, *m_menuBar, *m_radio, *window,
                                    [this] { WritePrefs(); });
    }
    return m_companion;
}

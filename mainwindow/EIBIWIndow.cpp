#include "EIBIWIndow.h"

#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/ElidingStatusBar.h"
#include "mainwindow/FrequencyLabel.h"
#include "mainwindow/ScheduleDropTarget.h"
#include "mainwindow/ScheduleStatusBar.h"
#include "schedule/ScheduleParser.h"
#include "settings/Preferences.h"
#include "update/OpenedSchedule.h"
#include "view/BandTable.h"
#include "view/ListCountLabel.h"
#include "view/ListSelection.h"
#include "view/LocalTimeText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace {

// The central widget: the controls' area, never smaller than the designed width.
QWidget* content(QMainWindow* window)
{
    auto* area = new QWidget(window);
    area->setMinimumSize(MainWindowControls::designedWidth, 300);
    area->setMaximumSize(32000, 32000);
    window->setCentralWidget(area);
    return area;
}

} // namespace

EIBIWIndow::EIBIWIndow(const PlatformServices& services, Preferences& prefs,
                       const std::function<QMenuBar*(QWidget*)>& menuBarFor, QWidget* parent,
                       std::future<DefaultSchedule> startSchedule)
    : QMainWindow(parent), m_services(services), m_prefs(prefs),
      m_model(new ScheduleListModel(&m_schedule, this)), m_controls(content(this), m_model, this),
      m_startSchedule(std::move(startSchedule))
{
    setWindowTitle(QStringLiteral("Orbelle"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Reading and parsing the schedule takes about as long as building the controls: the two
    // run side by side, and the list is filled once both are done.
    if (!m_startSchedule.valid())
        m_startSchedule = DefaultSchedule::loadParsedAsync(m_services.folders.documents,
                                                           m_services.folders.application,
                                                           m_services.folders.resources, m_prefs);
    if (menuBarFor)
        setMenuBar(menuBarFor(this));
    MainWindowLayout::restoreSort(*m_controls.list, *m_model, m_prefs);
    connectControls();

    // The status bar adds its own height below the designed area; its notes end in "..." before
    // the count.
    setStatusBar(new ElidingStatusBar);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_status = new ScheduleStatusBar(statusBar());
    connect(new ScheduleDropTarget(this), &ScheduleDropTarget::fileDropped, this,
            &EIBIWIndow::openSchedule);
    m_count = new ListCountLabel(m_model);
    statusBar()->addPermanentWidget(m_count);
    resize(MainWindowControls::designedWidth, MainWindowControls::designedHeight +
                                                  menuBar()->sizeHint().height() +
                                                  statusBar()->sizeHint().height());
    MainWindowLayout::restore(*this, *m_controls.list, m_prefs);

    // Judge the first rows against the real time, not 00:00; the first tick still counts as a
    // minute change.
    m_now = m_services.nowUtc();
    showClock();
    OpenDefaultSchedule();
    m_model->setHeadings(ScheduleListModel::headings());
    // After the first paint and whatever else waits for it.
    new AfterFirstPaint([this] { QTimer::singleShot(0, m_controls.filters, &FilterPopups::read); },
                        this);
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &EIBIWIndow::Timer1_Action);
    m_timer1->start();
}

EIBIWIndow::~EIBIWIndow() = default;

void EIBIWIndow::connectControls()
{
    const MainWindowControls& c = m_controls;
    connect(c.list, &ScheduleListView::rowChosen, this, &EIBIWIndow::Listbox1_DoubleClick);
    connect(c.list, &ScheduleListView::pointerSettled, this, &EIBIWIndow::followHeldReport);
    connect(c.onNow, &QPushButton::clicked, this, [this] { PushButtonOnNow_Action(); });
    connect(c.update, &QPushButton::clicked, this, [this] { PushButtonAll_Action(); });
    connect(c.favourites, &QPushButton::clicked, this, [this] { PushButtonAll_Action(); });
    connect(c.clear, &QPushButton::clicked, this, [this] { PushButtonClear_Action(); });
    connect(c.searchText, &QLineEdit::returnPressed, this, [this] { PushButtonSearch_Action(); });
    // Escape in the search field clears as Clear does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), c.searchText);
    escape->setContext(Qt::WidgetShortcut);
    connect(escape, &QShortcut::activated, this, [this] { PushButtonClear_Action(); });
    // The list shows what the search box and its kind say: another kind searches again.
    connect(c.searchKind, &QComboBox::activated, this, [this] {
        if (!m_controls.searchText->text().isEmpty())
            PushButtonSearch_Action();
    });
    connect(c.search, &QPushButton::clicked, this, [this] { PushButtonSearch_Action(); });
    // Each choice jumps, the same band again too (after scrolling away from it).
    connect(c.band, &QComboBox::activated, this, [this] { PopupMenuBand_Change(); });
    // Only a choice of the user's rebuilds the list; filling the menus from code does not.
    connect(m_controls.filters, &FilterPopups::chosen, this, [this] { PopulateList(); });
    m_controls.filters->readWhenNeeded(m_services.folders.resources, &m_schedule);
    connect(m_controls.filters, &FilterPopups::namesRead, this,
            [this] { m_model->setCodeNames(m_controls.filters->names()); });
}

void EIBIWIndow::closeEvent(QCloseEvent* event)
{
    // The main window is the application: closing it quits, through the usual quit handling.
    event->accept();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void EIBIWIndow::OpenDefaultSchedule(bool filtered)
{
    const Folders& folders = m_services.folders;
    DefaultSchedule found = m_startSchedule.valid()
                                ? m_startSchedule.get()
                                : DefaultSchedule::load(folders.documents, folders.application,
                                                        folders.resources, m_prefs);
    // The status bar says which file is listed; passed-over files are noted there, not in a box.
    if (!found.problems.isEmpty())
        showScheduleNote(found.problems.join(u' '));
    m_listed = found.listed;
    if (found.found && filtered)
        listScheduleBytes(found.bytes);
    else if (found.found)
        listTable(found.parsed ? std::move(found.table)
                               : ScheduleParser::parseScheduleBytes(found.bytes));
}

void EIBIWIndow::listScheduleBytes(const QByteArray& bytes)
{
    m_model->setRows({});
    m_schedule = ScheduleParser::parseScheduleBytes(bytes);
    m_controls.filters->showCodesOf(m_schedule);
    showListedSchedule();
    Q_EMIT scheduleChanged();
    PopulateList();
}

void EIBIWIndow::showListedSchedule()
{
    m_listed.broadcasts = m_schedule.size();
    m_listed.skippedLines = m_schedule.skippedLines;
    if (m_schedule.skippedLines > 0)
        log(ScheduleStatus::skippedLinesNote(m_schedule.skippedLines,
                                             m_schedule.firstSkippedLines));
    m_status->setListed(ScheduleStatus::text(m_listed, Season::of(m_now.date())), m_listed.path);
}

bool EIBIWIndow::openSchedule(const QString& path)
{
    const OpenedSchedule::Result opened =
        OpenedSchedule::adopt(path, m_services.folders.documents, m_prefs);
    showScheduleNote(opened.message);
    if (!opened.listable)
        return false;
    m_listed = ScheduleStatus::ofFile(path, m_prefs, m_services.folders.documents);
    if (!m_listed.season)
        m_listed.season = opened.season;
    listScheduleBytes(opened.bytes);
    return true;
}

void EIBIWIndow::showScheduleNote(const QString& text)
{
    m_status->showNote(text);
    log(text);
}

void EIBIWIndow::listTable(ScheduleTable table)
{
    QList<ScheduleListModel::Row> rows = m_model->rows();
    m_model->setRows({});
    m_schedule = std::move(table);
    const int n = m_schedule.size();
    rows.reserve(rows.size() + n);
    const OnAirRule now = onAirRule();
    for (int i = 0; i < n; ++i)
        rows.append({i, ListSelection::isOnNow(m_schedule, i, now)});
    m_model->setRows(std::move(rows));
    log(QString::number(n) + QStringLiteral(" entries added"));
    showListedSchedule();
    Q_EMIT scheduleChanged();
}

void EIBIWIndow::log(const QString& line) const
{
    if (m_services.log)
        m_services.log(line);
}

OnAirRule EIBIWIndow::onAirRule() const
{
    return OnAirRule(m_now, m_prefs.useDaysAndDates);
}

void EIBIWIndow::Timer1_Action()
{
    m_now = m_services.nowUtc().toUTC();
    showClock();
    // Any other minute counts, not only the next one: after a suspend or a clock set back too.
    const qint64 minute = m_now.toSecsSinceEpoch() / 60;
    if (minute != m_judgedMinute) {
        m_judgedMinute = minute;
        if (m_onNowMode && !m_follower.holdsList()) {
            m_goToEntry = ListCount() > 0 ? m_model->entryAt(ScrollPosition()) : 0;
            m_keepPlace = true;
            m_controls.update->click();
        } else {
            m_model->remark(onAirRule());
        }
    }
}

void EIBIWIndow::showClock()
{
    m_controls.utc->setText(LocalTimeText::clock(m_now, m_services.localZone));
    m_model->setLocalClock(m_services.localZone, m_now.toUTC().date());
}

void EIBIWIndow::PushButtonOnNow_Action()
{
    // The list follows the button at once, as Update would rebuild it.
    m_onNowMode = m_controls.onNow->isChecked();
    PushButtonAll_Action();
}

void EIBIWIndow::PushButtonClear_Action()
{
    m_controls.filters->reset();
    m_controls.band->setCurrentIndex(0);
    m_controls.searchText->clear();
    m_controls.onNow->setChecked(false);
    m_onNowMode = false;
    PushButtonAll_Action();
}

void EIBIWIndow::PushButtonAll_Action()
{
    PopulateList();
    m_follower.release();
}

void EIBIWIndow::PopupMenuCountry_Change()
{
    PopulateList();
}

void EIBIWIndow::PopulateList()
{
    // A search may look for names.
    if (!m_controls.searchText->text().isEmpty())
        m_controls.filters->read();
    const RebuiltList list = ListSelection::rebuild(
        m_schedule, m_controls.listFilter(m_prefs.minFreq, m_prefs.maxFreq, m_model->extras()),
        onAirRule(), m_goToEntry);
    m_model->setListed(list.rows);
    // In the order shown: the entry that was at the top, or the last row before where it stood.
    setScrollPosition(m_goToEntry > 0 || m_keepPlace ? m_model->rowAtOrBefore(m_goToEntry) : 0);
    m_goToEntry = 0;
    m_keepPlace = false;
}

void EIBIWIndow::PopupMenuBand_Change()
{
    const int startKHz = bandStartKHz(m_controls.band->currentIndex());
    const int row =
        startKHz < 0 ? -1 : ListSelection::firstRowAtOrAbove(m_model->rows(), m_schedule, startKHz);
    if (row >= 0)
        setScrollPosition(row);
}

void EIBIWIndow::PushButtonSearch_Action()
{
    // The search narrows the list within the filters, the On Now button and the frequency limits;
    // rebuilt, the list keeps to it until the search box is emptied or cleared.
    const QString text = m_controls.searchText->text();
    if (m_controls.searchKind->currentIndex() == int(SearchKind::Time) && !text.isEmpty() &&
        !ListSelection::searchTime(text)) {
        m_status->showNote(
            QStringLiteral(
                "Not searched: \"%1\" is no time. Type it as HHMM or HH:MM, 0000 to 2359.")
                .arg(text));
        return;
    }
    PopulateList();
}

void EIBIWIndow::focusSearch()
{
    m_controls.searchText->setFocus(Qt::ShortcutFocusReason);
    m_controls.searchText->selectAll();
}

bool EIBIWIndow::_EditCopy_Action()
{
    // In the search field Copy copies its text; elsewhere the selected rows.
    if (QApplication::focusWidget() == m_controls.searchText)
        return false;
    return m_controls.list->copySelectedRows();
}

void EIBIWIndow::Listbox1_DoubleClick()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    const int entry = m_model->entryAt(row);
    const double kHz = m_schedule.freqArray.at(entry);
    m_follower.tunedFromList(kHz);
    // Shown first: the radio's side may add that it was not sent.
    m_controls.frequency->showTuned(Cell(row, ScheduleListModel::FrequencyColumn));
    SetRadioFreq(kHz, m_schedule.mode(entry));
}

void EIBIWIndow::showTuneNotSent()
{
    m_controls.frequency->showNotSent();
}

void EIBIWIndow::showRadioInterface(const QString& linkType, bool hasRadio)
{
    m_controls.frequency->showInterface(linkType, hasRadio);
}

void EIBIWIndow::showRadioState(const QString& text)
{
    m_status->showNote(text);
}

void EIBIWIndow::showRadioLinkState(const QString& text)
{
    m_controls.frequency->showState(text);
}

void EIBIWIndow::rememberTunedFrequency(double kHz)
{
    m_follower.tunedWithoutReadBack(kHz);
}

void EIBIWIndow::followHeldReport()
{
    if (const std::optional<double> kHz = m_follower.takeHeld())
        NewFreqFromSdr(*kHz);
}

void EIBIWIndow::NewFreqFromSdr(double kHz)
{
    FrequencyFollower::List list;
    list.table = &m_schedule;
    list.rows = &m_model->rows();
    list.scrollToRow = m_prefs.prefsScrollEntriesWhenRadioTuned;
    list.onNowButtonDown = m_controls.onNow->isChecked();
    list.moment = m_now;
    list.useDaysAndDates = m_prefs.useDaysAndDates;
    list.pointerBusy = m_controls.list->pointerBusy();
    const FrequencyFollower::Decision decision = m_follower.report(kHz, list);
    using Action = FrequencyFollower::Decision::Action;
    if (decision.action != Action::Hold)
        m_controls.frequency->showReported(decision.label);
    if (decision.action == Action::ScrollTo) {
        setListIndex(decision.row);
        setScrollPosition(decision.row);
    } else if (decision.action == Action::Refill) {
        m_model->setListed(decision.rows);
    }
}

bool EIBIWIndow::_NewSkedCheckItem_Action()
{
    m_prefs.autoCheckForNewSked = !m_prefs.autoCheckForNewSked;
    // Turning it on checks at once (the app runs the check).
    Q_EMIT newSkedCheckToggled(m_prefs.autoCheckForNewSked);
    return true;
}

#include "EIBIWIndow.h"

#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/AnchoredPlacement.h"
#include "mainwindow/DefaultSchedule.h"
#include "mainwindow/ElidingStatusBar.h"
#include "mainwindow/FrequencyLabel.h"
#include "mainwindow/ScheduleDropTarget.h"
#include "mainwindow/ScheduleStatusBar.h"
#include "mainwindow/WindowPlacement.h"
#include "radio/FrequencyFollowing.h"
#include "schedule/CodeTable.h"
#include "schedule/LocalFile.h"
#include "schedule/NumericText.h"
#include "schedule/ResourceText.h"
#include "schedule/ScheduleParser.h"
#include "settings/InterfaceType.h"
#include "update/OpenedSchedule.h"
#include "view/BandTable.h"
#include "view/CodeNames.h"
#include "view/FilterPopups.h"
#include "view/ListCountLabel.h"
#include "view/ListSelection.h"
#include "view/LocalTimeText.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
constexpr int designedWidth = 800;
constexpr int designedHeight = 408;
} // namespace

EIBIWIndow::EIBIWIndow(const PlatformServices& services, Preferences& prefs,
                       const std::function<QMenuBar*(QWidget*)>& menuBarFor, QWidget* parent,
                       std::future<DefaultSchedule> startSchedule)
    : QMainWindow(parent), m_services(services), m_prefs(prefs),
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
    buildControls();
    restoreLayout();
    Event_Open();
}

EIBIWIndow::~EIBIWIndow() = default;

void EIBIWIndow::buildControls()
{
    m_content = new QWidget(this);
    m_content->setMinimumSize(800, 300);
    m_content->setMaximumSize(32000, 32000);
    setCentralWidget(m_content);
    auto* placement = new AnchoredPlacement(m_content, QSize(designedWidth, designedHeight));
    using A = AnchoredPlacement;
    auto place = [placement](QWidget* w, const char* name, int x, int y, int width, int height,
                             int anchors) {
        if (name)
            w->setObjectName(QString::fromLatin1(name));
        placement->place(w, QRect(x, y, width, height), anchors);
    };
    const int leftBottom = A::Left | A::Bottom;

    m_model = new ScheduleListModel(&m_schedule, this);
    m_listbox = new ScheduleListView;
    m_listbox->setScheduleModel(m_model);
    applySavedSort();
    place(m_listbox, "Listbox1", 20, 14, 760, 277, A::Left | A::Top | A::Right | A::Bottom);
    connect(m_listbox, &ScheduleListView::rowChosen, this, &EIBIWIndow::Listbox1_DoubleClick);
    connect(m_listbox, &ScheduleListView::pointerSettled, this, &EIBIWIndow::followHeldReport);

    // UTC and local time, at the right of the frequency's row.
    m_utcLabel = new QLabel;
    m_utcLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_utcLabel, "UTCLabel", 530, 340, 250, 20, leftBottom);

    m_onNow = new QPushButton(QStringLiteral("On Now"));
    m_onNow->setCheckable(true);
    place(m_onNow, "PushButtonOnNow", 20, 319, 75, 20, leftBottom);
    connect(m_onNow, &QPushButton::clicked, this, [this] { PushButtonOnNow_Action(); });

    m_update = new QPushButton(QStringLiteral("Update"));
    m_update->setAutoDefault(false);
    place(m_update, "PushButtonAll", 107, 319, 69, 20, leftBottom);
    connect(m_update, &QPushButton::clicked, this, [this] { PushButtonAll_Action(); });

    m_clear = new QPushButton(QStringLiteral("Clear"));
    m_clear->setAutoDefault(false);
    place(m_clear, "PushButtonClear", 184, 319, 54, 20, leftBottom);
    connect(m_clear, &QPushButton::clicked, this, [this] { PushButtonClear_Action(); });

    m_searchText = new QLineEdit;
    place(m_searchText, "TextFieldSearch", 250, 318, 231, 22, leftBottom);
    connect(m_searchText, &QLineEdit::returnPressed, this, [this] { PushButtonSearch_Action(); });
    m_searchText->installEventFilter(this);

    m_searchKind = new QComboBox;
    m_searchKind->addItems({QStringLiteral("Station"), QStringLiteral("Freq"),
                            QStringLiteral("Time"), QStringLiteral("Country"),
                            QStringLiteral("Target"), QStringLiteral("Language")});
    place(m_searchKind, "PopupMenuSearch", 493, 318, 102, 20, leftBottom);
    // The list shows what the search box and its kind say: another kind searches again.
    connect(m_searchKind, &QComboBox::activated, this, [this] {
        if (!m_searchText->text().isEmpty())
            PushButtonSearch_Action();
    });

    m_search = new QPushButton(QStringLiteral("Search"));
    m_search->setAutoDefault(false);
    place(m_search, "PushButtonSearch", 607, 318, 80, 20, leftBottom);
    connect(m_search, &QPushButton::clicked, this, [this] { PushButtonSearch_Action(); });

    m_band = new QComboBox;
    m_band->addItem(QString::fromLatin1(bandCaption));
    for (const Band& band : bandTable)
        m_band->addItem(QString::fromLatin1(band.label));
    place(m_band, "PopupMenuBand", 700, 318, 80, 20, leftBottom);
    // Each choice jumps, the same band again too (after scrolling away from it).
    connect(m_band, &QComboBox::activated, this, [this] { PopupMenuBand_Change(); });

    m_labelFreq = new FrequencyLabel;
    // Wide: a network link's state ("rigctl: connecting to ...") stands here.
    place(m_labelFreq, "LabelFreq", 20, 340, 500, 20, leftBottom);

    m_filters = new FilterPopups(this);
    place(m_filters->country(), nullptr, 20, 368, 226, 20, leftBottom);
    place(m_filters->target(), nullptr, 258, 368, 276, 20, leftBottom);
    place(m_filters->language(), nullptr, 546, 368, 227, 20, leftBottom);
    // Only a choice of the user's rebuilds the list; filling the menus from code does not.
    connect(m_filters, &FilterPopups::chosen, this, [this] { PopulateList(); });

    // Reading order: the list, the row of buttons and the search, then the filter pop-ups.
    A::setReadingOrder({m_listbox, m_onNow, m_update, m_clear, m_searchText, m_searchKind, m_search,
                        m_band, m_filters->country(), m_filters->target(), m_filters->language()});

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &EIBIWIndow::Timer1_Action);
    m_timer1->start();

    // The status bar adds its own height below the designed area; its notes end in "..." before
    // the count.
    setStatusBar(new ElidingStatusBar);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_status = new ScheduleStatusBar(statusBar());
    connect(new ScheduleDropTarget(this), &ScheduleDropTarget::fileDropped, this,
            &EIBIWIndow::openSchedule);
    m_count = new ListCountLabel(m_model);
    statusBar()->addPermanentWidget(m_count);
    resize(designedWidth,
           designedHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void EIBIWIndow::restoreLayout()
{
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const QRect stored(m_prefs.mainWindowX, m_prefs.mainWindowY, m_prefs.mainWindowWidth,
                       m_prefs.mainWindowHeight);
    const QRect placed = WindowPlacement::restored(stored, screens, minimumSizeHint());
    if (placed.isValid())
        setGeometry(placed);
    if (m_prefs.mainWindowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    QList<int> widths;
    for (const QString& width : m_prefs.listColumnWidths.split(u','))
        widths.append(width.trimmed().toInt());
    m_listbox->setUserColumnWidths(widths);
}

void EIBIWIndow::storeLayout()
{
    const QRect normal = normalGeometry();
    m_prefs.mainWindowX = normal.x();
    m_prefs.mainWindowY = normal.y();
    m_prefs.mainWindowWidth = normal.width();
    m_prefs.mainWindowHeight = normal.height();
    m_prefs.mainWindowMaximized = isMaximized();
    QStringList widths;
    for (const int width : m_listbox->userColumnWidths())
        widths.append(QString::number(width));
    m_prefs.listColumnWidths = widths.join(u',');
}

void EIBIWIndow::applySavedSort()
{
    const int column = m_prefs.listSortColumn;
    if (column >= 0 && column < ScheduleListModel::EntryColumn)
        m_listbox->sortByColumn(column, m_prefs.listSortDescending ? Qt::DescendingOrder
                                                                   : Qt::AscendingOrder);
    // The list sorts itself first; the settings keep what it did, for the next start.
    connect(m_listbox->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int, Qt::SortOrder order) {
                m_prefs.listSortColumn = m_model->sortColumn();
                m_prefs.listSortDescending =
                    m_prefs.listSortColumn >= 0 && order == Qt::DescendingOrder;
            });
}

bool EIBIWIndow::eventFilter(QObject* watched, QEvent* event)
{
    // A filter pop-up about to be used.
    if (!m_codeTablesRead && watched != m_searchText) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::FocusIn:
            readCodeTables();
            break;
        default:
            break;
        }
    }
    if (watched == m_searchText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        PushButtonClear_Action();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void EIBIWIndow::closeEvent(QCloseEvent* event)
{
    // The main window is the application: closing it quits, through the usual quit handling.
    event->accept();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void EIBIWIndow::Event_Open()
{
    // Judge the first rows against the real time, not 00:00; the first tick still counts as a
    // minute change because lastUTC stays 0.
    const QDateTime now = m_services.nowUtc();
    currentUTC = now.time().hour() * 100 + now.time().minute();
    currentUTCDateTime = now;
    showClock();
    showRadioInterface();

    OpenDefaultSchedule();
    m_model->setHeadings(ScheduleListModel::headings());
    // After the first paint and whatever else waits for it.
    new AfterFirstPaint([this] { QTimer::singleShot(0, this, [this] { readCodeTables(); }); },
                        this);
    for (QComboBox* popup : {m_filters->country(), m_filters->target(), m_filters->language()})
        popup->installEventFilter(this);
}

// --- Schedule file and table ---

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
    if (found.parsed && !filtered)
        listTable(std::move(found.table));
    else if (found.found)
        listScheduleBytes(found.bytes, filtered);
}

void EIBIWIndow::ReadSchedule(const QString& path)
{
    const LocalFile::Content file = LocalFile::readRegular(path, LocalFile::scheduleMaxBytes);
    if (file.ok())
        listScheduleBytes(file.bytes, false);
    else if (!path.isEmpty())
        showScheduleNote(DefaultSchedule::unreadable(path, file.reason));
}

void EIBIWIndow::listScheduleBytes(const QByteArray& bytes, bool filtered)
{
    if (!filtered) {
        listTable(ScheduleParser::parseScheduleBytes(bytes));
        return;
    }
    // A schedule replacing the listed one: the filters, the On Now mode and the search choose
    // its rows.
    m_model->setRows({});
    m_schedule = ScheduleParser::parseScheduleBytes(bytes);
    // Pop-ups not filled yet take their codes from this schedule when they are.
    if (m_codeTablesRead)
        m_filters->showCodesOf(m_schedule);
    showListedSchedule();
    PopulateList();
}

void EIBIWIndow::showListedSchedule()
{
    m_listed.broadcasts = m_schedule.size();
    m_listed.skippedLines = m_schedule.skippedLines;
    if (m_schedule.skippedLines > 0)
        log(ScheduleStatus::skippedLinesNote(m_schedule.skippedLines,
                                             m_schedule.firstSkippedLines));
    m_status->setListed(ScheduleStatus::text(m_listed, Season::of(currentUTCDateTime.date())),
                        m_listed.path);
}

void EIBIWIndow::reloadSchedule()
{
    OpenDefaultSchedule(true);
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
    listScheduleBytes(opened.bytes, true);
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
}

void EIBIWIndow::log(const QString& line) const
{
    if (m_services.log)
        m_services.log(line);
}

OnAirRule EIBIWIndow::onAirRule() const
{
    return OnAirRule(currentUTCDateTime, m_prefs.useDaysAndDates);
}

// --- The list ---

void EIBIWIndow::AddEntryToListbox(int entry, bool mark)
{
    m_model->appendRow(entry, mark);
}

void EIBIWIndow::AddEntryToListboxIfOn(int entry, bool mark)
{
    if (!m_onNow->isChecked() || ListSelection::isOnNow(m_schedule, entry, onAirRule()))
        AddEntryToListbox(entry, mark);
}

void EIBIWIndow::ClearList()
{
    m_model->clear();
}

int EIBIWIndow::ListCount() const
{
    return m_model->rowCount();
}

int EIBIWIndow::ListIndex() const
{
    return m_listbox->selectedRow();
}

void EIBIWIndow::setListIndex(int row)
{
    // A row outside the list selects none.
    m_listbox->selectOnly(row);
}

int EIBIWIndow::ScrollPosition() const
{
    return m_listbox->topRow();
}

void EIBIWIndow::setScrollPosition(int row)
{
    m_listbox->setTopRow(row);
}

QString EIBIWIndow::Cell(int row, int column) const
{
    if (row < 0 || row >= ListCount())
        return {};
    return m_model->cellText(row, column);
}

// --- Timers ---

void EIBIWIndow::Timer1_Action()
{
    currentUTCDateTime = m_services.nowUtc().toUTC();
    const QTime now = currentUTCDateTime.time();
    currentUTC = now.hour() * 100 + now.minute();
    showClock();
    // Any other minute counts, not only the next one: after a suspend or a clock set back too.
    const qint64 minute = currentUTCDateTime.toSecsSinceEpoch() / 60;
    if (minute != m_judgedMinute) {
        m_judgedMinute = minute;
        if (inOnNowMode && !dontAutoUpdateList) {
            goToEntry = ListCount() > 0 ? m_model->entryAt(ScrollPosition()) : 0;
            m_keepPlace = true;
            m_update->click();
        } else {
            m_model->remark(onAirRule());
        }
    }
    lastUTC = currentUTC;
}

// --- Filters, On Now mode, band jump and search ---

void EIBIWIndow::showClock()
{
    m_utcLabel->setText(LocalTimeText::clock(currentUTCDateTime, m_services.localZone));
    m_model->setLocalClock(m_services.localZone, currentUTCDateTime.toUTC().date());
}

void EIBIWIndow::PushButtonOnNow_Action()
{
    // The list follows the button at once, as Update would rebuild it.
    inOnNowMode = m_onNow->isChecked();
    PushButtonAll_Action();
}

void EIBIWIndow::PushButtonClear_Action()
{
    m_filters->reset();
    m_band->setCurrentIndex(0);
    m_searchText->clear();
    m_onNow->setChecked(false);
    inOnNowMode = false;
    PushButtonAll_Action();
}

void EIBIWIndow::PushButtonAll_Action()
{
    PopulateList();
    dontAutoUpdateList = false;
}

void EIBIWIndow::PopupMenuTarget_Change()
{
    PopulateList();
}

void EIBIWIndow::PopupMenuLanguage_Change()
{
    PopulateList();
}

void EIBIWIndow::PopupMenuCountry_Change()
{
    PopulateList();
}

ListFilter EIBIWIndow::currentListFilter() const
{
    ListFilter filter;
    filter.onNowButtonDown = m_onNow->isChecked();
    m_filters->narrow(filter);
    filter.minFreq = m_prefs.minFreq;
    filter.maxFreq = m_prefs.maxFreq;
    filter.search = currentSearch();
    return filter;
}

std::optional<ListSearch> EIBIWIndow::currentSearch() const
{
    const int kind = m_searchKind->currentIndex();
    const QString text = m_searchText->text();
    if (text.isEmpty() || kind < 0 || kind >= searchKindCount)
        return std::nullopt;
    const ListSearch search{static_cast<SearchKind>(kind), text, &m_filters->names()};
    if (search.kind == SearchKind::Time && !ListSelection::searchTime(text))
        return std::nullopt;
    return search;
}

void EIBIWIndow::PopulateList()
{
    // A search may look for names.
    if (!m_searchText->text().isEmpty())
        readCodeTables();
    const RebuiltList list =
        ListSelection::rebuild(m_schedule, currentListFilter(), onAirRule(), goToEntry);
    m_model->setListed(list.rows);
    // In the order shown: the entry that was at the top, or the last row before where it stood.
    setScrollPosition(goToEntry > 0 || m_keepPlace ? m_model->rowAtOrBefore(goToEntry) : 0);
    goToEntry = 0;
    m_keepPlace = false;
}

const QString& EIBIWIndow::codeTableText(const QString& fileName)
{
    // Each file is read once per run; a missing one gives an empty text and is not tried again.
    if (!m_codeTableTexts)
        m_codeTableTexts = std::make_unique<ResourceText>(m_services.folders.resources);
    return m_codeTableTexts->text(fileName);
}

void EIBIWIndow::readCodeTables()
{
    if (m_codeTablesRead)
        return;
    m_codeTablesRead = true;
    m_filters->readCountries(codeTableText(QStringLiteral("countries.txt")), m_schedule.ituArray);
    m_filters->readTargets(codeTableText(QStringLiteral("targets.txt")), m_schedule.targetArray);
    m_filters->readLanguages(codeTableText(QStringLiteral("languages.txt")), m_schedule.langArray);
    m_model->setCodeNames(m_filters->names());
}

QComboBox* EIBIWIndow::PopupMenuCountry()
{
    readCodeTables();
    return m_filters->country();
}

QComboBox* EIBIWIndow::PopupMenuTarget()
{
    readCodeTables();
    return m_filters->target();
}

QComboBox* EIBIWIndow::PopupMenuLanguage()
{
    readCodeTables();
    return m_filters->language();
}

const FilterPopups& EIBIWIndow::filters()
{
    readCodeTables();
    return *m_filters;
}

QString EIBIWIndow::ZapExtraneousChars(const QString& text)
{
    return CodeTable::ZapExtraneousChars(text);
}

void EIBIWIndow::PopupMenuBand_Change()
{
    const int startKHz = bandStartKHz(m_band->currentIndex());
    if (startKHz >= 0)
        BringUpFirstEntryWithFreq(startKHz);
}

QList<double> EIBIWIndow::shownFrequencies() const
{
    QList<double> frequencies;
    frequencies.reserve(ListCount());
    for (const ScheduleListModel::Row& row : m_model->rows())
        frequencies.append(m_schedule.freqArray.at(row.entry));
    return frequencies;
}

void EIBIWIndow::BringUpFirstEntryWithFreq(double kHz)
{
    const int row = ListSelection::firstRowAtOrAbove(shownFrequencies(), kHz);
    if (row >= 0)
        setScrollPosition(row);
}

void EIBIWIndow::PushButtonSearch_Action()
{
    // The search narrows the list within the filters, the On Now button and the frequency limits;
    // rebuilt, the list keeps to it until the search box is emptied or cleared.
    const QString text = m_searchText->text();
    if (m_searchKind->currentIndex() == int(SearchKind::Time) && !text.isEmpty() &&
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
    m_searchText->setFocus(Qt::ShortcutFocusReason);
    m_searchText->selectAll();
}

bool EIBIWIndow::_EditCopy_Action()
{
    // In the search field Copy copies its text; elsewhere the selected rows.
    if (QApplication::focusWidget() == m_searchText)
        return false;
    return m_listbox->copySelectedRows();
}

// --- Tuning and frequency following ---

void EIBIWIndow::Listbox1_DoubleClick()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    const int entry = m_model->entryAt(row);
    const double kHz = m_schedule.freqArray.at(entry);
    m_tunedFromList = kHz;
    // What the radio said during the double-click came before this tuning.
    m_heldReport.reset();
    // Shown first: the radio's side may add that it was not sent.
    m_labelFreq->showTuned(Cell(row, ScheduleListModel::FrequencyColumn));
    SetRadioFreq(kHz, m_schedule.modeArray.value(entry, BroadcastMode::AM));
}

void EIBIWIndow::showTuneNotSent()
{
    m_labelFreq->showNotSent();
}

void EIBIWIndow::showRadioInterface()
{
    m_labelFreq->showInterface(
        InterfaceTypes::parse(m_prefs.radioInterfaceType).value_or(InterfaceType::None));
}

void EIBIWIndow::SetRadioFreq(double kHz, BroadcastMode mode)
{
    Q_EMIT tuneRequested(kHz, mode);
}

void EIBIWIndow::showRadioState(const QString& text)
{
    m_status->showNote(text);
}

void EIBIWIndow::showRadioLinkState(const QString& text)
{
    m_labelFreq->showState(text);
}

void EIBIWIndow::rememberTunedFrequency(double kHz)
{
    lastSetFreq = FrequencyFollowing::truncatedKHz(kHz);
}

void EIBIWIndow::followHeldReport()
{
    if (!m_heldReport)
        return;
    const double kHz = *m_heldReport;
    m_heldReport.reset();
    NewFreqFromSdr(kHz);
}

void EIBIWIndow::NewFreqFromSdr(double kHz)
{
    // Rows moving between the two clicks of a double-click would tune another broadcast.
    if (m_listbox->pointerBusy()) {
        m_heldReport = kHz;
        return;
    }
    // Compared rounded but remembered truncated: a report of 9649.7 acts every time it comes.
    const int k = FrequencyFollowing::roundedKHz(kHz);
    // The label shows every report, the same as before or not: it may have said where a refused
    // tune went, or what the link was doing, and only the list waits for a change.
    m_labelFreq->showReported(kHz);
    if (k == lastSetFreq)
        return;
    lastSetFreq = FrequencyFollowing::truncatedKHz(kHz);
    // The radio confirms the double-click: the row stays under the pointer.
    if (m_tunedFromList && FrequencyFollowing::confirms(kHz, *m_tunedFromList))
        return;
    m_tunedFromList.reset();
    dontAutoUpdateList = true;

    if (m_prefs.prefsScrollEntriesWhenRadioTuned) {
        // The exact frequency decides: a radio on 77.5 kHz shows the 77.5 kHz row, not 78.
        const QList<ScheduleListModel::Row>& rows = m_model->rows();
        const int row = ListSelection::followRow(
            ListCount(), [&](int r) { return m_schedule.freqArray.at(rows.at(r).entry); }, kHz);
        if (row >= 0) {
            setListIndex(row);
            setScrollPosition(row);
        }
        return;
    }

    m_model->setListed(
        ListSelection::nearFrequency(m_schedule, k, m_onNow->isChecked(), onAirRule()));
}

// --- Schedule update ---

bool EIBIWIndow::_NewSkedCheckItem_Action()
{
    Preferences& prefs = m_prefs;
    prefs.autoCheckForNewSked = !prefs.autoCheckForNewSked;
    // Turning it on checks at once (the app runs the check).
    Q_EMIT newSkedCheckToggled(prefs.autoCheckForNewSked);
    return true;
}

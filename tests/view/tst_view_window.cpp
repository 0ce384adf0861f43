#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "settings/Preferences.h"
#include "tests/support/TestPlatform.h"
#include "view/ListSelection.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int entryCount = 300;

// Entry i: 3000 + 50 i kHz, "Station i"; even entries are German, in English, to Europe; the
// time windows repeat every three entries: 1100-1300, 1201-1230, 0000-1200.
QByteArray scheduleFixture()
{
    QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                      "Remarks:135;P:35;Start:60;Stop:60;\r\n";
    static const char* const windows[] = {"1100-1300", "1201-1230", "0000-1200"};
    for (int i = 0; i < entryCount; ++i) {
        const bool even = i % 2 == 0;
        text += QByteArray::number(3000 + 50 * i) + ';' + windows[i % 3] + ";;" +
                (even ? "D" : "F") + ";Station " + QByteArray::number(i) + ';' +
                (even ? "E" : "G") + ';' + (even ? "Eu" : "Af") + ";;1;;\r\n";
    }
    return text;
}

QDateTime utc(int hour, int minute)
{
    return QDateTime(QDate(2026, 3, 29), QTime(hour, minute), Qt::UTC);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A window on the fixture schedule, with the clock at the given time and Timer1 stopped so
// that only the test ticks it.
struct Fixture {
    explicit Fixture(QDateTime now = utc(12, 0), const QTimeZone& zone = QTimeZone::utc())
    {
        platform.now = now;
        platform.localZone = zone;
        writeFile(platform.folders.documents + "/sked.csv.txt", scheduleFixture());
        app = std::make_unique<App>(platform.services());
        app->Event_Open();
        window = app->openMainWindow();
        window->Timer1()->stop();
    }

    QList<int> listedEntries() const
    {
        QList<int> entries;
        for (const ScheduleListModel::Row& row : window->listModel()->rows())
            entries.append(row.entry);
        return entries;
    }
    int topEntry() const { return window->listModel()->entryAt(window->ScrollPosition()); }
    int rowOfEntry(int entry) const { return listedEntries().indexOf(entry); }
    void tick(QDateTime now)
    {
        platform.now = now;
        window->Timer1_Action();
    }
    // Whether the rows stand in the order of the model's sort, and the heading shows that sort.
    bool sortedBy(int column, Qt::SortOrder order) const
    {
        const ScheduleListModel* model = window->listModel();
        const QHeaderView* heading = window->Listbox1()->horizontalHeader();
        if (model->sortColumn() != column || model->sortOrder() != order ||
            heading->sortIndicatorSection() != column || heading->sortIndicatorOrder() != order)
            return false;
        const QList<ScheduleListModel::Row>& rows = model->rows();
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const bool inOrder = order == Qt::AscendingOrder
                                     ? model->lessThan(rows[r - 1], rows[r], column)
                                     : model->lessThan(rows[r], rows[r - 1], column);
            if (!inOrder)
                return false;
        }
        return true;
    }

    TestPlatform platform;
    std::unique_ptr<App> app;
    EIBIWIndow* window = nullptr;
};

// A choice of the user's in a pop-up menu.
void choose(QComboBox* popup, int row)
{
    popup->setCurrentIndex(row);
    Q_EMIT popup->activated(row);
}

QList<int> entriesWhere(const std::function<bool(int)>& test)
{
    QList<int> entries;
    for (int i = 0; i < entryCount; ++i) {
        if (test(i))
            entries.append(i);
    }
    return entries;
}

} // namespace

class ViewWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codeTablesFillThePopups();
    void codeTablesAreReadAfterTheFirstPaint();
    void missingCodeTablesLeaveTheCaptionRow();
    void codeTablesAreReadOncePerRun();
    void filtersRebuildTheList();
    void frequencyLimitsApplyOnUpdate();
    void clockLabel_data();
    void clockLabel();
    void timeTooltipGivesLocalTimes_data();
    void timeTooltipGivesLocalTimes();
    void onNowActsAtOnceThenEachMinute();
    void marksAreJudgedEachMinuteInPlace_data();
    void marksAreJudgedEachMinuteInPlace();
    void sortStaysWhateverRefillsTheList_data();
    void sortStaysWhateverRefillsTheList();
    void minuteRefreshKeepsThePlace_data();
    void minuteRefreshKeepsThePlace();
    void minuteRefreshHeldOffUntilUpdate();
    void searchKeepsToOnNowEachMinute();
    void searchKinds();
    void bandJumpFollowsTheShownOrder();
};

void ViewWindowTest::codeTablesFillThePopups()
{
    Fixture f;
    EIBIWIndow* w = f.window;
    // Only the codes of the schedule, by name, alphabetically; a code the table does not know
    // (the language "G") is named by itself.
    const struct {
        QComboBox* popup;
        const QStringList& codes;
        const QStringList& names;
        const char* caption;
        QStringList expectedCodes;
        QStringList expectedNames;
    } cases[] = {
        {w->PopupMenuCountry(),
         w->filters().countryCode,
         w->filters().countryText,
         "Country",
         {"F", "D"},
         {"France", "Germany"}},
        {w->PopupMenuTarget(),
         w->filters().targetCode,
         w->filters().targetText,
         "Target",
         {"Af", "Eu"},
         {"Africa", "Europe (often including North Africa/Middle East)"}},
        {w->PopupMenuLanguage(),
         w->filters().languageCode,
         w->filters().languageText,
         "Language",
         {"E", "G"},
         {"English", "G"}},
    };
    for (const auto& c : cases) {
        QCOMPARE(c.codes, c.expectedCodes);
        QCOMPARE(c.names, c.expectedNames);
        QCOMPARE(c.popup->count(), c.codes.size() + 1);
        QCOMPARE(c.popup->currentIndex(), 0);
        QCOMPARE(c.popup->itemText(0), QString::fromLatin1(c.caption));
        for (int k = 0; k < c.names.size(); ++k)
            QCOMPARE(c.popup->itemText(k + 1), c.names.at(k));
    }
    // Filling the pop-ups rebuilt nothing: the list holds every entry.
    QCOMPARE(w->ListCount(), entryCount);
}

void ViewWindowTest::codeTablesAreReadAfterTheFirstPaint()
{
    Fixture f;
    // Looked at without the window's accessors, which would read the tables at once.
    const auto* country = f.window->findChild<QComboBox*>(QStringLiteral("PopupMenuCountry"));
    const ScheduleListModel* model = f.window->listModel();
    const QModelIndex cell = model->index(0, ScheduleListModel::CountryColumn);
    // The first paint shows the caption.
    QCOMPARE(country->count(), 1);
    QCOMPARE(country->currentText(), QStringLiteral("Country"));
    // Filled once the window is up, untouched, and the Country cells name their code.
    QTRY_COMPARE(country->count(), 3);
    const QString code = model->cellText(0, ScheduleListModel::CountryColumn);
    QCOMPARE(model->data(cell, Qt::ToolTipRole).toString(), code == "D" ? "Germany" : "France");
}

void ViewWindowTest::missingCodeTablesLeaveTheCaptionRow()
{
    TestPlatform platform;
    QTemporaryDir empty;
    platform.folders.resources = empty.path();
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* w = app.openMainWindow();
    for (QComboBox* popup : {w->PopupMenuCountry(), w->PopupMenuTarget(), w->PopupMenuLanguage()}) {
        QCOMPARE(popup->count(), 1);
        QCOMPARE(popup->currentIndex(), 0);
    }
    QVERIFY(w->filters().countryCode.isEmpty() && w->filters().targetCode.isEmpty() &&
            w->filters().languageCode.isEmpty());
}

void ViewWindowTest::codeTablesAreReadOncePerRun()
{
    TestPlatform platform;
    QTemporaryDir resources;
    platform.folders.resources = resources.path();
    const QString countries = resources.filePath("countries.txt");
    writeFile(countries, "   D\tGermany\n   F\tFrance\n");
    writeFile(platform.folders.documents + "/sked.csv.txt", scheduleFixture());
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* w = app.openMainWindow();
    // Listed by name: France before Germany.
    QCOMPARE(w->filters().countryCode, (QStringList{"F", "D"}));
    QCOMPARE(w->PopupMenuCountry()->count(), 3);

    writeFile(countries, "   G\tUnited Kingdom\n");
    choose(w->PopupMenuCountry(), 2);
    w->reloadSchedule();
    QCOMPARE(w->filters().countryCode, (QStringList{"F", "D"}));
    QCOMPARE(w->PopupMenuCountry()->count(), 3);
    QCOMPARE(w->PopupMenuCountry()->currentText(), QStringLiteral("Germany"));
}

void ViewWindowTest::filtersRebuildTheList()
{
    Fixture f;
    EIBIWIndow* w = f.window;
    const int german = int(w->filters().countryCode.indexOf("D")) + 1;
    const int africa = int(w->filters().targetCode.indexOf("Af")) + 1;
    const int english = int(w->filters().languageCode.indexOf("E")) + 1;
    QVERIFY(german > 0 && africa > 0 && english > 0);
    const QList<int> even = entriesWhere([](int i) { return i % 2 == 0; });

    f.window->setScrollPosition(40);
    choose(w->PopupMenuCountry(), german);
    QCOMPARE(f.listedEntries(), even);
    QCOMPARE(w->ScrollPosition(), 0);

    choose(w->PopupMenuLanguage(), english);
    QCOMPARE(f.listedEntries(), even);
    // German broadcasts to Africa: there are none.
    choose(w->PopupMenuTarget(), africa);
    QCOMPARE(w->ListCount(), 0);

    choose(w->PopupMenuCountry(), 0);
    choose(w->PopupMenuLanguage(), 0);
    QCOMPARE(f.listedEntries(), entriesWhere([](int i) { return i % 2 == 1; }));
    choose(w->PopupMenuTarget(), 0);
    QCOMPARE(w->ListCount(), entryCount);
    // Nothing is left for a later rebuild to scroll back to.
    w->setScrollPosition(3);
    w->PushButtonAll()->click();
    QCOMPARE(w->ScrollPosition(), 0);
}

void ViewWindowTest::frequencyLimitsApplyOnUpdate()
{
    Fixture f;
    f.app->prefs().minFreq = 3100; // entry 2
    f.app->prefs().maxFreq = 3249; // a kHz below entry 5
    QCOMPARE(f.window->ListCount(), entryCount);
    f.window->NewFreqFromSdr(3150);
    QVERIFY(f.window->followsRadio());
    f.window->PushButtonAll()->click();
    QCOMPARE(f.listedEntries(), (QList<int>{2, 3, 4}));
    QVERIFY(!f.window->followsRadio());
}

void ViewWindowTest::clockLabel_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("zone"); // the computer's time zone
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("currentUTC");
    QTest::newRow("midnight") << utc(0, 0) << QByteArray("UTC") << "0000 UTC" << 0;
    QTest::newRow("a minute before") << utc(23, 59) << QByteArray("UTC") << "2359 UTC" << 2359;
    QTest::newRow("leading zeros") << utc(9, 5) << QByteArray("UTC") << "0905 UTC" << 905;
    // A clock reading given in a zone 5 h 30 min ahead is still shown in UTC.
    QTest::newRow("half-hour zone")
        << QDateTime(QDate(2026, 3, 29), QTime(17, 35), Qt::OffsetFromUTC, 19800)
        << QByteArray("UTC") << "1205 UTC" << 1205;
    // Local time beside UTC, in the computer's zone, with daylight saving time in summer.
    QTest::newRow("Berlin, winter") << QDateTime(QDate(2026, 1, 15), QTime(9, 29), Qt::UTC)
                                    << QByteArray("Europe/Berlin") << "0929 UTC · 10:29 CET" << 929;
    QTest::newRow("Berlin, summer")
        << QDateTime(QDate(2026, 7, 15), QTime(9, 29), Qt::UTC) << QByteArray("Europe/Berlin")
        << "0929 UTC · 11:29 CEST" << 929;
}

void ViewWindowTest::clockLabel()
{
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, zone);
    Fixture f(now, QTimeZone(zone));
    // The clock shows from the moment the window opens.
    QTEST(f.window->UTCLabel()->text(), "label");
    f.tick(now);
    QTEST(f.window->UTCLabel()->text(), "label");
    const QTime tick = f.window->lastTick().time();
    QTEST(tick.hour() * 100 + tick.minute(), "currentUTC");
}

void ViewWindowTest::timeTooltipGivesLocalTimes_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("tip"); // of entry 0, 1100-1300 UTC
    QTest::newRow("winter") << QDate(2026, 1, 15) << "Local time: 12:00–14:00 CET";
    QTest::newRow("summer") << QDate(2026, 7, 15) << "Local time: 13:00–15:00 CEST";
}

void ViewWindowTest::timeTooltipGivesLocalTimes()
{
    QFETCH(QDate, date);
    Fixture f(QDateTime(date, QTime(8, 0), Qt::UTC), QTimeZone("Europe/Berlin"));
    const ScheduleListModel* model = f.window->listModel();
    const int row = f.rowOfEntry(0);
    QTEST(model->data(model->index(row, ScheduleListModel::TimeColumn), Qt::ToolTipRole).toString(),
          "tip");
    QVERIFY(!model->data(model->index(row, ScheduleListModel::StationColumn), Qt::ToolTipRole)
                 .isValid());
}

void ViewWindowTest::onNowActsAtOnceThenEachMinute()
{
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    f.tick(utc(12, 0));
    w->PushButtonOnNow()->click();
    QVERIFY(w->PushButtonOnNow()->isChecked());
    QVERIFY(w->onNowMode());
    // The button acts at once: what is on the air at 12:00 (1100-1300 and 0000-1200).
    const QList<int> onAt1200 = entriesWhere([](int i) { return i % 3 != 1; });
    QCOMPARE(f.listedEntries(), onAt1200);
    f.tick(utc(12, 0));
    QCOMPARE(f.listedEntries(), onAt1200);

    f.tick(utc(12, 1));
    const QList<int> onAt1201 = entriesWhere([](int i) { return i % 3 != 2; });
    QCOMPARE(f.listedEntries(), onAt1201);
    for (const ScheduleListModel::Row& row : w->listModel()->rows())
        QVERIFY(row.bold);

    // Up again: everything is listed at once, marked as of 12:01; no more refreshes, but the
    // marks follow the clock; Update marks what is on now.
    w->PushButtonOnNow()->click();
    QVERIFY(!w->onNowMode());
    QCOMPARE(w->ListCount(), entryCount);
    for (const ScheduleListModel::Row& row : w->listModel()->rows())
        QCOMPARE(row.bold, onAt1201.contains(row.entry));
    f.tick(utc(12, 31));
    QCOMPARE(w->ListCount(), entryCount);
    for (const ScheduleListModel::Row& row : w->listModel()->rows())
        QCOMPARE(row.bold, row.entry % 3 == 0);
    w->PushButtonAll()->click();
    QCOMPARE(w->ListCount(), entryCount);
    for (const ScheduleListModel::Row& row : w->listModel()->rows())
        QCOMPARE(row.bold, row.entry % 3 == 0);
}

void ViewWindowTest::marksAreJudgedEachMinuteInPlace_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    // The list as the On Now button listed it, held by following the radio.
    QTest::addColumn<bool>("onNowHeld");
    // Which entries (by entry % 3) are on the air at "to".
    QTest::addColumn<QList<int>>("onAir");
    QTest::newRow("next minute") << utc(12, 0) << utc(12, 1) << false << QList<int>{0, 1};
    QTest::newRow("after a suspend") << utc(12, 0) << utc(12, 31) << false << QList<int>{0};
    QTest::newRow("clock set back") << utc(12, 31) << utc(12, 0) << false << QList<int>{0, 2};
    QTest::newRow("On Now held") << utc(12, 0) << utc(12, 31) << true << QList<int>{0};
}

// Bold follows the clock without a rebuild: the rows, their order, the scroll position and the
// selection stay.
void ViewWindowTest::marksAreJudgedEachMinuteInPlace()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(bool, onNowHeld);
    QFETCH(QList<int>, onAir);
    Fixture f(from);
    EIBIWIndow* w = f.window;
    w->Listbox1()->sortByColumn(ScheduleListModel::StationColumn, Qt::DescendingOrder);
    f.tick(from);
    if (onNowHeld) {
        w->PushButtonOnNow()->click();
        w->NewFreqFromSdr(w->schedule().freqArray.at(f.listedEntries().value(0)));
        QVERIFY(w->followsRadio());
    }
    w->setScrollPosition(40);
    w->setListIndex(45);
    const QList<int> listed = f.listedEntries();

    f.tick(to);
    QCOMPARE(f.listedEntries(), listed);
    QCOMPARE(w->ScrollPosition(), 40);
    QCOMPARE(w->ListIndex(), 45);
    for (const ScheduleListModel::Row& row : w->listModel()->rows())
        QCOMPARE(row.bold, onAir.contains(row.entry % 3));
}

void ViewWindowTest::sortStaysWhateverRefillsTheList_data()
{
    QTest::addColumn<QString>("action");
    for (const char* action : {"Update", "On Now", "filter", "search", "minute refresh", "Clear"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

void ViewWindowTest::sortStaysWhateverRefillsTheList()
{
    QFETCH(QString, action);
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    f.tick(utc(12, 0));
    w->Listbox1()->sortByColumn(ScheduleListModel::CountryColumn, Qt::DescendingOrder);
    QVERIFY(f.sortedBy(ScheduleListModel::CountryColumn, Qt::DescendingOrder));

    if (action == "Update") {
        w->PushButtonAll()->click();
    } else if (action == "On Now") {
        w->PushButtonOnNow()->click();
    } else if (action == "filter") {
        choose(w->PopupMenuLanguage(), int(w->filters().languageCode.indexOf("E")) + 1);
    } else if (action == "search") {
        w->TextFieldSearch()->setText("station 1");
        w->PushButtonSearch()->click();
    } else if (action == "minute refresh") {
        w->PushButtonOnNow()->click();
        f.tick(utc(12, 1));
    } else if (action == "Clear") {
        w->PushButtonClear()->click();
    }
    QVERIFY(w->ListCount() > 1);
    QVERIFY(f.sortedBy(ScheduleListModel::CountryColumn, Qt::DescendingOrder));
}

void ViewWindowTest::minuteRefreshKeepsThePlace_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("top");
    QTest::addColumn<QDateTime>("next");
    QTest::addColumn<int>("topAfter");
    QTest::newRow("entry still listed") << -1 << 120 << utc(12, 2) << 120;
    // At 12:31 entry 121 is off the air; the last listed entry before it takes its place.
    QTest::newRow("entry gone") << -1 << 121 << utc(12, 31) << 120;
    // By frequency downwards the row before entry 121's place is entry 123's.
    const int frequency = ScheduleListModel::FrequencyColumn;
    QTest::newRow("sorted, entry still listed") << frequency << 120 << utc(12, 2) << 120;
    QTest::newRow("sorted, entry gone") << frequency << 121 << utc(12, 31) << 123;
}

void ViewWindowTest::minuteRefreshKeepsThePlace()
{
    QFETCH(int, top);
    QFETCH(QDateTime, next);
    QFETCH(int, sortColumn);
    Fixture f(utc(12, 1));
    EIBIWIndow* w = f.window;
    if (sortColumn >= 0)
        w->Listbox1()->sortByColumn(sortColumn, Qt::DescendingOrder);
    w->PushButtonOnNow()->click();
    w->PushButtonAll()->click();
    f.tick(utc(12, 1));

    const int row = f.rowOfEntry(top);
    QVERIFY(row > 0);
    w->setScrollPosition(row);
    QCOMPARE(w->ScrollPosition(), row);

    f.tick(next);
    QVERIFY(!f.listedEntries().isEmpty());
    QTEST(f.topEntry(), "topAfter");
    QVERIFY(!w->followsRadio());
    // Nothing is left for a later rebuild to scroll back to.
    w->PushButtonAll()->click();
    QCOMPARE(w->ScrollPosition(), 0);
}

void ViewWindowTest::minuteRefreshHeldOffUntilUpdate()
{
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    f.tick(utc(12, 0));
    w->PushButtonOnNow()->click();
    const QList<int> listedByTheButton = f.listedEntries();
    w->NewFreqFromSdr(w->schedule().freqArray.at(f.listedEntries().value(0)));
    QVERIFY(w->followsRadio());
    f.tick(utc(12, 1));
    QCOMPARE(f.listedEntries(), listedByTheButton);

    w->PushButtonAll()->click();
    QVERIFY(!w->followsRadio());
    QCOMPARE(w->ListCount(), 200);
    f.tick(utc(12, 31));
    QCOMPARE(f.listedEntries(), entriesWhere([](int i) { return i % 3 == 0; }));
}

void ViewWindowTest::searchKeepsToOnNowEachMinute()
{
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    f.tick(utc(12, 0));
    w->PushButtonOnNow()->click();
    w->PopupMenuSearch()->setCurrentIndex(int(SearchKind::Station));
    w->TextFieldSearch()->setText("station 12");
    w->PushButtonSearch()->click();
    // Entries 12 and 120 to 129 that are on the air at 12:00.
    QCOMPARE(f.listedEntries(), (QList<int>{12, 120, 122, 123, 125, 126, 128, 129}));
    QVERIFY(w->onNowMode());

    // The minute refresh keeps the search: those that are on the air at 12:01.
    f.tick(utc(12, 1));
    QCOMPARE(f.listedEntries(), (QList<int>{12, 120, 121, 123, 124, 126, 127, 129}));
}

void ViewWindowTest::searchKinds()
{
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    const struct {
        SearchKind kind;
        const char* text;
        QList<int> found;
    } cases[] = {
        {SearchKind::Freq, "9000", {120}},
        {SearchKind::Time, "1215", entriesWhere([](int i) { return i % 3 != 2; })},
        {SearchKind::Country, "", entriesWhere([](int) { return true; })},
        {SearchKind::Target, "f", entriesWhere([](int i) { return i % 2 == 1; })},
        {SearchKind::Language, "e", entriesWhere([](int i) { return i % 2 == 0; })},
    };
    for (const auto& c : cases) {
        w->PopupMenuSearch()->setCurrentIndex(int(c.kind));
        w->TextFieldSearch()->setText(QString::fromLatin1(c.text));
        w->PushButtonSearch()->click();
        QCOMPARE(f.listedEntries(), c.found);
    }
    QCOMPARE(w->PopupMenuSearch()->itemText(int(SearchKind::Language)), QStringLiteral("Language"));
}

void ViewWindowTest::bandJumpFollowsTheShownOrder()
{
    Fixture f;
    EIBIWIndow* w = f.window;
    QComboBox* band = w->PopupMenuBand();
    // No band is chosen yet.
    QCOMPARE(band->currentText(), QStringLiteral("Band"));
    auto bandRow = [band](const char* label) { return band->findText(QString::fromLatin1(label)); };
    // By station text: Station 0, 1, 10, 100, ...; entry 100 (8000 kHz) is the first row at or
    // above 41m (7200 kHz), though entry 84 has 7200 kHz exactly.
    w->Listbox1()->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(w->listModel()->entryAt(3), 100);
    w->setScrollPosition(50);

    choose(band, bandRow("41m"));
    QCOMPARE(band->currentText(), QStringLiteral("41m"));
    QCOMPARE(w->ScrollPosition(), 3);
    QCOMPARE(w->ListCount(), entryCount);

    // Nothing at or above 25670 kHz: the list stays where it is.
    choose(band, bandRow("11m"));
    QCOMPARE(w->ScrollPosition(), 3);

    choose(band, bandRow("LW"));
    QCOMPARE(w->ScrollPosition(), 0);

    // Sorted by frequency, 41m finds entry 84; chosen again after scrolling away, it jumps again.
    w->Listbox1()->sortByColumn(1, Qt::AscendingOrder);
    choose(band, bandRow("41m"));
    QCOMPARE(f.topEntry(), 84);
    w->setScrollPosition(0);
    choose(band, bandRow("41m"));
    QCOMPARE(f.topEntry(), 84);
    // 60m begins at 4750 kHz: entry 35; 75m at 3900 kHz: entry 18.
    choose(band, bandRow("60m"));
    QCOMPARE(f.topEntry(), 35);
    choose(band, bandRow("75m"));
    QCOMPARE(f.topEntry(), 18);

    // On an empty list nothing happens.
    w->ClearList();
    choose(band, bandRow("31m"));
    QCOMPARE(w->ScrollPosition(), 0);
}

QTEST_MAIN(ViewWindowTest)
#include "tst_view_window.moc"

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
    explicit Fixture(QDateTime now = utc(12, 0))
    {
        platform.now = now;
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
    void missingCodeTablesLeaveTheCaptionRow();
    void codeTablesAreReadOncePerRun();
    void filtersRebuildTheList();
    void frequencyLimitsApplyOnUpdate();
    void clockLabel_data();
    void clockLabel();
    void onNowActsAtOnceThenEachMinute();
    void marksAreJudgedEachMinuteInPlace_data();
    void marksAreJudgedEachMinuteInPlace();
    void sortStaysWhateverRefillsTheList_data();
    void sortStaysWhateverRefillsTheList();
    void minuteRefreshKeepsThePlace_data();
    void minuteRefreshKeepsThePlace();
    void minuteRefreshHeldOffUntilUpdate();
    void searchEndsTheMinuteRefresh();
    void searchKinds();
    void bandJumpFollowsTheShownOrder();
};

void ViewWindowTest::codeTablesFillThePopups()
{
    Fixture f;
    EIBIWIndow* w = f.window;
    const struct {
        QComboBox* popup;
        const QStringList& codes;
        const QStringList& names;
        const char* caption;
        const char* code;
        const char* name;
    } cases[] = {
        {w->PopupMenuCountry(), w->filters().countryCode, w->filters().countryText, "Country", "D",
         "Germany"},
        {w->PopupMenuTarget(), w->filters().targetCode, w->filters().targetText, "Target", "Eu",
         "Europe (often including North Africa/Middle East)"},
        {w->PopupMenuLanguage(), w->filters().languageCode, w->filters().languageText, "Language",
         "E", "English"},
    };
    for (const auto& c : cases) {
        QVERIFY(c.codes.size() > 30);
        QCOMPARE(c.names.size(), c.codes.size());
        QCOMPARE(c.popup->count(), c.codes.size() + 1);
        QCOMPARE(c.popup->currentIndex(), 0);
        QCOMPARE(c.popup->itemText(0), QString::fromLatin1(c.caption));
        const qsizetype k = c.codes.indexOf(QString::fromLatin1(c.code));
        QVERIFY(k >= 0);
        QCOMPARE(c.names.at(k), QString::fromLatin1(c.name));
        QCOMPARE(c.popup->itemText(int(k) + 1), QString::fromLatin1(c.name));
    }
    // Filling the pop-ups rebuilt nothing: the list holds every entry.
    QCOMPARE(w->ListCount(), entryCount);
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
    App app(platform.services());
    app.Event_Open();
    EIBIWIndow* w = app.openMainWindow();
    // Listed by name: France before Germany.
    QCOMPARE(w->filters().countryCode, (QStringList{"F", "D"}));
    QCOMPARE(w->PopupMenuCountry()->count(), 3);

    writeFile(countries, "   G\tUnited Kingdom\n");
    choose(w->PopupMenuCountry(), 2);
    w->ReadCountries();
    QCOMPARE(w->filters().countryCode, (QStringList{"F", "D"}));
    QCOMPARE(w->PopupMenuCountry()->count(), 3);
    QCOMPARE(w->PopupMenuCountry()->currentIndex(), 0);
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
    QCOMPARE(w->goToEntry, 0);
}

void ViewWindowTest::frequencyLimitsApplyOnUpdate()
{
    Fixture f;
    f.app->prefs().minFreq = 3100; // entry 2
    f.app->prefs().maxFreq = 3249; // a kHz below entry 5
    QCOMPARE(f.window->ListCount(), entryCount);
    f.window->dontAutoUpdateList = true;
    f.window->PushButtonAll()->click();
    QCOMPARE(f.listedEntries(), (QList<int>{2, 3, 4}));
    QVERIFY(!f.window->dontAutoUpdateList);
}

void ViewWindowTest::clockLabel_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("currentUTC");
    QTest::newRow("midnight") << utc(0, 0) << "0000 UTC" << 0;
    QTest::newRow("a minute before") << utc(23, 59) << "2359 UTC" << 2359;
    QTest::newRow("leading zeros") << utc(9, 5) << "0905 UTC" << 905;
    // A clock reading given in a zone 5 h 30 min ahead is still shown in UTC.
    QTest::newRow("half-hour zone")
        << QDateTime(QDate(2026, 3, 29), QTime(17, 35), Qt::OffsetFromUTC, 19800) << "1205 UTC"
        << 1205;
}

void ViewWindowTest::clockLabel()
{
    QFETCH(QDateTime, now);
    Fixture f(now);
    // The clock shows from the moment the window opens.
    QTEST(f.window->UTCLabel()->text(), "label");
    f.tick(now);
    QTEST(f.window->UTCLabel()->text(), "label");
    QTEST(f.window->currentUTC, "currentUTC");
    QTEST(f.window->lastUTC, "currentUTC");
}

void ViewWindowTest::onNowActsAtOnceThenEachMinute()
{
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    f.tick(utc(12, 0));
    w->PushButtonOnNow()->click();
    QVERIFY(w->PushButtonOnNow()->isChecked());
    QVERIFY(w->inOnNowMode);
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
    QVERIFY(!w->inOnNowMode);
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
        w->dontAutoUpdateList = true;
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
    QCOMPARE(w->goToEntry, 0);
    QVERIFY(!w->dontAutoUpdateList);
}

void ViewWindowTest::minuteRefreshHeldOffUntilUpdate()
{
    Fixture f(utc(12, 0));
    EIBIWIndow* w = f.window;
    f.tick(utc(12, 0));
    w->PushButtonOnNow()->click();
    const QList<int> listedByTheButton = f.listedEntries();
    w->dontAutoUpdateList = true; // as after following the radio's frequency
    f.tick(utc(12, 1));
    QCOMPARE(f.listedEntries(), listedByTheButton);

    w->PushButtonAll()->click();
    QVERIFY(!w->dontAutoUpdateList);
    QCOMPARE(w->ListCount(), 200);
    f.tick(utc(12, 31));
    QCOMPARE(f.listedEntries(), entriesWhere([](int i) { return i % 3 == 0; }));
}

void ViewWindowTest::searchEndsTheMinuteRefresh()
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
    QVERIFY(!w->inOnNowMode);

    f.tick(utc(12, 1));
    QCOMPARE(f.listedEntries(), (QList<int>{12, 120, 122, 123, 125, 126, 128, 129}));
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
    QCOMPARE(w->PopupMenuSearch()->itemText(int(SearchKind::Language)), QStringLiteral("Langauge"));
}

void ViewWindowTest::bandJumpFollowsTheShownOrder()
{
    Fixture f;
    EIBIWIndow* w = f.window;
    QComboBox* band = w->PopupMenuBand();
    // By station text: Station 0, 1, 10, 100, ...; entry 100 (8000 kHz) is the first row at or
    // above 41m (7000 kHz), though entry 80 has 7000 kHz exactly.
    w->Listbox1()->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(w->listModel()->entryAt(3), 100);
    w->setScrollPosition(50);

    band->setCurrentIndex(6);
    QCOMPARE(band->currentText(), QStringLiteral("41m"));
    QCOMPARE(w->ScrollPosition(), 3);
    QCOMPARE(w->ListCount(), entryCount);

    // Nothing at or above 27000 kHz: the list stays where it is.
    band->setCurrentIndex(13);
    QCOMPARE(w->ScrollPosition(), 3);

    band->setCurrentIndex(0);
    QCOMPARE(w->ScrollPosition(), 0);

    // Sorted by frequency, 41m finds entry 80.
    w->Listbox1()->sortByColumn(1, Qt::AscendingOrder);
    band->setCurrentIndex(6);
    QCOMPARE(f.topEntry(), 80);

    // On an empty list nothing happens.
    w->ClearList();
    band->setCurrentIndex(7);
    QCOMPARE(w->ScrollPosition(), 0);
}

QTEST_MAIN(ViewWindowTest)
#include "tst_view_window.moc"

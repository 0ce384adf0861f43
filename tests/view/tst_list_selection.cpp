/*
 * Checks ListSelection against a six-entry schedule built in memory. It covers rebuilding the list
 * under a ListFilter, the search kinds, parsing a searched time, band edges, lookup near a
 * frequency, and the row pickers. tableOf fills each parallel array of a ScheduleTable once per
 * Broadcast, so an entry's index is its position in the list given. at() turns an HHMM number into
 * an OnAirRule that uses days and dates. Results come back as ListedEntry rows, which entriesOf
 * and boldEntriesOf reduce to entry indices, so each data row can state the expected list and the
 * expected on-air marks separately.
 */
#include "schedule/NumericText.h"
#include "schedule/ScheduleParser.h"
#include "view/BandTable.h"
#include "view/ListSelection.h"

#include <QtTest>

namespace {

// One schedule line in test form. kHz may carry a fraction, start and end are HHMM numbers, and an
// end below the start makes a window that crosses midnight, as with entry 2 at 2300 to 100.
struct Broadcast {
    double kHz;
    int start;
    int end;
    const char* station;
    const char* itu;
    const char* target;
    const char* lang;
};

// Appends one value to every parallel array per broadcast, keeping them all the same length. The
// Time text is rebuilt as zero-padded HHMM-HHMM, so 900 and 1000 give "0900-1000". Each entry gets
// every day, no dates, no seasons and empty days and site text, so its time window alone decides
// whether it is on.
ScheduleTable tableOf(const QList<Broadcast>& broadcasts)
{
    ScheduleTable t;
    for (const Broadcast& b : broadcasts) {
        t.freqArray.append(b.kHz);
        t.timeArray.append(QStringLiteral("%1-%2")
                               .arg(b.start, 4, 10, QLatin1Char('0'))
                               .arg(b.end, 4, 10, QLatin1Char('0')));
        t.daysArray.append(QString());
        t.stationArray.append(QString::fromUtf8(b.station));
        t.ituArray.append(QString::fromUtf8(b.itu));
        t.targetArray.append(QString::fromUtf8(b.target));
        t.langArray.append(QString::fromUtf8(b.lang));
        t.startTimeArray.append(b.start);
        t.endTimeArray.append(b.end);
        t.dayMaskArray.append(BroadcastDays::everyDay());
        t.datesArray.append(BroadcastDates());
        t.activeSeasonsArray.append(ActiveSeasons());
        t.siteArray.append(QString());
    }
    return t;
}

// The fixture's entries are daily: any day will do for judging them.
OnAirRule at(int hhmm)
{
    // The date is fixed and the time is hhmm split by 100: 930 gives 09:30 and 0 gives 00:00. true
    // asks the rule to use days and dates, which with every-day entries leaves the window to
    // decide.
    return OnAirRule(QDateTime(QDate(2026, 4, 1), QTime(hhmm / 100, hhmm % 100), Qt::UTC), true);
}

// Entry index: frequency, window, station, country, target, language.
const ScheduleTable fixture = tableOf({
    {500, 0, 2400, "BBC World Service", "G", "Eu", "E"},         // 0: always on
    {6000, 900, 1000, "Deutsche Welle", "D", "NAm", "G"},        // 1
    {9650, 2300, 100, "WWCR", "USA", "Eu", "E"},                 // 2: across midnight
    {15000, 1000, 1100, "Radio Marti", "usa", "Af", "F"},        // 3
    {21000, 1200, 1300, "China Radio Intl", "CHN", "eu", "E,F"}, // 4
    {30000, 900, 1000, "DW Test", "D", "Eu", "e"},               // 5
});

// Keeps the entry indices in row order, so one comparison checks both which entries are listed and
// in what order.
QList<int> entriesOf(const QList<ListedEntry>& rows)
{
    QList<int> entries;
    for (const ListedEntry& row : rows)
        entries.append(row.entry);
    return entries;
}

// Indices of the rows marked as on air, in row order.
QList<int> boldEntriesOf(const QList<ListedEntry>& rows)
{
    QList<int> entries;
    for (const ListedEntry& row : rows) {
        if (row.bold)
            entries.append(row.entry);
    }
    return entries;
}

// A range from 0 to 90000 kHz lets every fixture frequency through. A default ListFilter lists
// nothing, as the "default limits" row shows, so tests start from this filter and change only what
// they test.
ListFilter allOf()
{
    ListFilter f;
    f.minFreq = 0;
    f.maxFreq = 90000;
    return f;
}

} // namespace

// Each data-driven slot pairs a _data function, which names the columns and adds rows, with a body
// that QFETCHes them; QTest runs the body once per row.
class ListSelectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rebuild_data();
    void rebuild();
    void rebuildScrollRow_data();
    void rebuildScrollRow();
    void search_data();
    void search();
    void searchWithinFilters_data();
    void searchWithinFilters();
    void searchTime_data();
    void searchTime();
    void searchByName_data();
    void searchByName();
    void searchWithOnNowButtonDown();
    void bandEdges_data();
    void bandEdges();
    void nearFrequency();
    void firstRowAtOrAbove_data();
    void firstRowAtOrAbove();
    void followRow_data();
    void followRow();
    void exactFrequencies();
    void freqSearchDropsTheFraction();
    void daysAndDatesDecideOnNow_data();
    void daysAndDatesDecideOnNow();
    void emptyTable();
};

// Rows give a filter, the UTC time as HHMM, the entries expected in the list and those expected
// bold. At 09:30 only entries 0, 1 and 5 are on: 0 all day, and 1 and 5 from 0900 to 1000. That is
// why the unfiltered row marks those three.
void ListSelectionTest::rebuild_data()
{
    QTest::addColumn<ListFilter>("filter");
    QTest::addColumn<int>("utc");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("bold");

    // Copies allOf and applies the row's lambda, so each row states only the fields it changes.
    auto with = [](auto change) {
        ListFilter f = allOf();
        change(f);
        return f;
    };
    const QList<int> all{0, 1, 2, 3, 4, 5};

    QTest::newRow("no filter") << allOf() << 930 << all << QList<int>{0, 1, 5};
    QTest::newRow("country") << with([](ListFilter& f) { f.countryCode = "D"; }) << 930
                             << QList<int>{1, 5} << QList<int>{1, 5};
    // Country codes match as whole codes in any case: "Usa" finds "USA" (entry 2) and "usa" (entry
    // 3), while "US" finds neither. Both are off at 09:30, so nothing is bold.
    QTest::newRow("country, other case") << with([](ListFilter& f) { f.countryCode = "Usa"; })
                                         << 930 << QList<int>{2, 3} << QList<int>{};
    QTest::newRow("country without entries") << with([](ListFilter& f) { f.countryCode = "XYZ"; })
                                             << 930 << QList<int>{} << QList<int>{};
    QTest::newRow("country is a whole code")
        << with([](ListFilter& f) { f.countryCode = "US"; }) << 930 << QList<int>{} << QList<int>{};
    // An empty countryCode is still a chosen code; since no fixture entry has an empty country,
    // nothing is listed.
    QTest::newRow("empty code chosen matches empty fields only")
        << with([](ListFilter& f) { f.countryCode = ""; }) << 930 << QList<int>{} << QList<int>{};
    // "EU" matches the targets "Eu" and "eu" of entries 0, 2, 4 and 5; only 0 and 5 are on at
    // 09:30.
    QTest::newRow("target") << with([](ListFilter& f) { f.targetCode = "EU"; }) << 930
                            << QList<int>{0, 2, 4, 5} << QList<int>{0, 5};
    // With target "Am" and its parts, entry 1, whose target is the part "NAm", is listed even
    // though it is not "Am" itself.
    QTest::newRow("target with its parts") << with([](ListFilter& f) {
        f.targetCode = "Am";
        f.targetParts = {"CAm", "NAm", "SAm"};
    }) << 930 << QList<int>{1} << QList<int>{1};
    // Parts without a target filter nothing: every entry stays listed.
    QTest::newRow("target parts need the target chosen")
        << with([](ListFilter& f) { f.targetParts = {"NAm"}; }) << 930
        << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 1, 5};
    // "E,F" is in English and French: a list of languages holds the one chosen.
    QTest::newRow("language") << with([](ListFilter& f) { f.languageCode = "e"; }) << 930
                              << QList<int>{0, 2, 4, 5} << QList<int>{0, 5};
    QTest::newRow("country and target") << with([](ListFilter& f) {
        f.countryCode = "d";
        f.targetCode = "Eu";
    }) << 930 << QList<int>{5} << QList<int>{5};
    // Entry 2 is the only USA, Eu and E entry; its window is 2300 to 0100, so it is listed but not
    // bold at 09:30.
    QTest::newRow("all three") << with([](ListFilter& f) {
        f.countryCode = "USA";
        f.targetCode = "Eu";
        f.languageCode = "E";
    }) << 930 << QList<int>{2} << QList<int>{};
    // Limits are inclusive: minFreq 6000 keeps entry 1 at 6000 kHz, and 6001 drops it.
    QTest::newRow("min limit at an entry") << with([](ListFilter& f) { f.minFreq = 6000; }) << 930
                                           << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 5};
    QTest::newRow("min limit a kHz above") << with([](ListFilter& f) { f.minFreq = 6001; }) << 930
                                           << QList<int>{2, 3, 4, 5} << QList<int>{5};
    QTest::newRow("max limit at an entry") << with([](ListFilter& f) { f.maxFreq = 15000; }) << 930
                                           << QList<int>{0, 1, 2, 3} << QList<int>{0, 1};
    QTest::newRow("max limit a kHz below") << with([](ListFilter& f) { f.maxFreq = 14999; }) << 930
                                           << QList<int>{0, 1, 2} << QList<int>{0, 1};
    // Equal limits list exactly the entry on that frequency.
    QTest::newRow("both limits on one entry") << with([](ListFilter& f) {
        f.minFreq = 9650;
        f.maxFreq = 9650;
    }) << 930 << QList<int>{2} << QList<int>{};
    // With min above max no frequency qualifies, so the list is empty.
    QTest::newRow("limits crossed") << with([](ListFilter& f) {
        f.minFreq = 9651;
        f.maxFreq = 9649;
    }) << 930 << QList<int>{} << QList<int>{};
    QTest::newRow("default limits") << ListFilter{} << 930 << QList<int>{} << QList<int>{};

    // With On Now down only on-air entries are listed, so in these rows the listed and bold
    // columns agree.
    auto onNow = [](ListFilter f) {
        f.onNowButtonDown = true;
        return f;
    };
    QTest::newRow("On Now down") << onNow(allOf()) << 930 << QList<int>{0, 1, 5}
                                 << QList<int>{0, 1, 5};
    // Window ends are inclusive: at 10:00 both entry 1 (0900-1000) and entry 3 (1000-1100) count.
    QTest::newRow("On Now down, window ends included")
        << onNow(allOf()) << 1000 << QList<int>{0, 1, 3, 5} << QList<int>{0, 1, 3, 5};
    // Entry 2 runs from 2300 to 0100. It is off at 22:59 and on at 23:00 and at 00:00, so a window
    // whose end is below its start wraps through midnight.
    QTest::newRow("On Now down, a minute before a window across midnight")
        << onNow(allOf()) << 2259 << QList<int>{0} << QList<int>{0};
    QTest::newRow("On Now down, across midnight at its start")
        << onNow(allOf()) << 2300 << QList<int>{0, 2} << QList<int>{0, 2};
    QTest::newRow("On Now down, across midnight at 00:00")
        << onNow(allOf()) << 0 << QList<int>{0, 2} << QList<int>{0, 2};
    // With On Now up every entry is listed and the time sets only the marks.
    QTest::newRow("On Now up lists all, marks those on")
        << allOf() << 1000 << all << QList<int>{0, 1, 3, 5};
    // Country D gives entries 1 and 5; maxFreq 29999 drops entry 5 at 30000 kHz.
    QTest::newRow("On Now down with country and limit") << onNow(with([](ListFilter& f) {
        f.countryCode = "D";
        f.maxFreq = 29999;
    })) << 1000 << QList<int>{1} << QList<int>{1};
}

// Each row asks for no scroll target (0), so the top row must stay 0.
void ListSelectionTest::rebuild()
{
    QFETCH(ListFilter, filter);
    QFETCH(int, utc);
    const RebuiltList list = ListSelection::rebuild(fixture, filter, at(utc), 0);
    QTEST(entriesOf(list.rows), "listed");
    QTEST(boldEntriesOf(list.rows), "bold");
    QCOMPARE(list.topRow, 0);
}

// The expected topRow is the row of the last listed entry whose index is at or below goToEntry, or
// 0 when there is none. With D, goToEntry 4 stops at entry 1 in row 0, and 100 reaches entry 5 in
// row 1.
void ListSelectionTest::rebuildScrollRow_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("goToEntry");
    QTest::addColumn<int>("topRow");

    // Country "D" lists entries 1 and 5, in rows 0 and 1.
    QTest::newRow("none asked") << "D" << 0 << 0;
    QTest::newRow("before the first listed") << "D" << 0 << 0;
    QTest::newRow("a listed entry") << "D" << 1 << 0;
    QTest::newRow("between listed entries") << "D" << 4 << 0;
    QTest::newRow("the second listed entry") << "D" << 5 << 1;
    QTest::newRow("beyond the last") << "D" << 100 << 1;
    QTest::newRow("unfiltered") << "" << 3 << 3;
    QTest::newRow("nothing listed") << "XYZ" << 3 << 0;
}

// An empty country column leaves countryCode unset, which is not the same as an empty countryCode;
// that one matches only empty fields.
void ListSelectionTest::rebuildScrollRow()
{
    QFETCH(QString, country);
    QFETCH(int, goToEntry);
    ListFilter filter = allOf();
    if (!country.isEmpty())
        filter.countryCode = country;
    QTEST(ListSelection::rebuild(fixture, filter, at(930), goToEntry).topRow, "topRow");
}

// Searches run over the whole fixture with no filter. Station, country and target match a part of
// the field in any case, and an empty text finds every entry for those kinds but none for
// Language.
void ListSelectionTest::search_data()
{
    QTest::addColumn<SearchKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("found");

    const QList<int> all{0, 1, 2, 3, 4, 5};
    QTest::newRow("station, part in lower case") << SearchKind::Station << "welle" << QList<int>{1};
    QTest::newRow("station, several") << SearchKind::Station << "RADIO" << QList<int>{3, 4};
    QTest::newRow("station, empty text") << SearchKind::Station << "" << all;
    QTest::newRow("station, none") << SearchKind::Station << "Voice" << QList<int>{};
    // Freq reads the leading whole number of the text and needs equality: "9650.9" finds 9650,
    // "15000 kHz" finds 15000, and 9651 misses 9650.
    QTest::newRow("freq") << SearchKind::Freq << "9650" << QList<int>{2};
    QTest::newRow("freq, fraction dropped") << SearchKind::Freq << "9650.9" << QList<int>{2};
    QTest::newRow("freq, trailing text") << SearchKind::Freq << "15000 kHz" << QList<int>{3};
    QTest::newRow("freq, not a number") << SearchKind::Freq << "abc" << QList<int>{};
    QTest::newRow("freq, a kHz off") << SearchKind::Freq << "9651" << QList<int>{};
    // Time finds the entries whose window holds the moment, ends included. 0030 falls inside entry
    // 2's window across midnight, and "12:30" finds entry 4's 1200-1300 window.
    QTest::newRow("time") << SearchKind::Time << "0930" << QList<int>{0, 1, 5};
    QTest::newRow("time at window ends") << SearchKind::Time << "1000" << QList<int>{0, 1, 3, 5};
    QTest::newRow("time, midnight window start") << SearchKind::Time << "2300" << QList<int>{0, 2};
    QTest::newRow("time, before midnight window") << SearchKind::Time << "2259" << QList<int>{0};
    QTest::newRow("time, inside midnight window") << SearchKind::Time << "0030" << QList<int>{0, 2};
    QTest::newRow("time with a colon") << SearchKind::Time << "12:30" << QList<int>{0, 4};
    QTest::newRow("time, not a time") << SearchKind::Time << "25:99" << QList<int>{};
    QTest::newRow("country, part") << SearchKind::Country << "us" << QList<int>{2, 3};
    QTest::newRow("country, empty text") << SearchKind::Country << "" << all;
    QTest::newRow("target, part") << SearchKind::Target << "E" << QList<int>{0, 2, 4, 5};
    QTest::newRow("target, empty text") << SearchKind::Target << "" << all;
    // Language matches a whole code, or one comma-separated item of a list, in any case, never a
    // part. "e" finds "E", "e" and "E,F"; "," finds nothing; and "e,f" matches only entry 4's
    // whole list.
    QTest::newRow("language, whole code or list item, any case")
        << SearchKind::Language << "e" << QList<int>{0, 2, 4, 5};
    QTest::newRow("language, item of a list") << SearchKind::Language << "F" << QList<int>{3, 4};
    QTest::newRow("language, a separator alone is no match")
        << SearchKind::Language << "," << QList<int>{};
    QTest::newRow("language, compound code") << SearchKind::Language << "e,f" << QList<int>{4};
    QTest::newRow("language, empty text") << SearchKind::Language << "" << QList<int>{};
}

void ListSelectionTest::search()
{
    QFETCH(SearchKind, kind);
    QFETCH(QString, text);
    // false leaves On Now up, so every match is listed. Marks come from at(930), so the "0030"
    // search lists entry 2 unbolded.
    const QList<ListedEntry> found = ListSelection::search(fixture, kind, text, false, at(930));
    QTEST(entriesOf(found), "found");
    // Marks follow the time of the search, not the time searched for.
    for (const ListedEntry& row : found)
        QCOMPARE(row.bold, ListSelection::isOnNow(fixture, row.entry, at(930)));
}

// A search held in the filter narrows the list further: an entry must pass both. Station "d" finds
// entries 0, 1, 3, 4 and 5 in any case.
void ListSelectionTest::searchWithinFilters_data()
{
    QTest::addColumn<ListFilter>("filter");
    QTest::addColumn<QList<int>>("listed");

    auto with = [](SearchKind kind, const char* text, auto change) {
        ListFilter f = allOf();
        f.search = ListSearch{kind, QString::fromLatin1(text)};
        change(f);
        return f;
    };
    const auto nothingElse = [](ListFilter&) {};
    // At 09:30 entries 0, 1 and 5 are on the air.
    QTest::newRow("search alone") << with(SearchKind::Station, "d", nothingElse)
                                  << QList<int>{0, 1, 3, 4, 5};
    // Country D cuts the station search to entries 1 and 5.
    QTest::newRow("within a country")
        << with(SearchKind::Station, "d", [](ListFilter& f) { f.countryCode = "D"; })
        << QList<int>{1, 5};
    QTest::newRow("within a country, none there")
        << with(SearchKind::Station, "marti", [](ListFilter& f) { f.countryCode = "D"; })
        << QList<int>{};
    // On Now cuts the station search to entries 0, 1 and 5.
    QTest::newRow("within On Now")
        << with(SearchKind::Station, "d", [](ListFilter& f) { f.onNowButtonDown = true; })
        << QList<int>{0, 1, 5};
    // maxFreq 21000 keeps 21000 itself and drops entry 5 at 30000.
    QTest::newRow("within the frequency limits")
        << with(SearchKind::Station, "d", [](ListFilter& f) { f.maxFreq = 21000; })
        << QList<int>{0, 1, 3, 4};
    // Time 0930 finds 0, 1 and 5. Target Eu drops entry 1, and language E keeps entry 5 although
    // its code is "e".
    QTest::newRow("within a target and a language") << with(SearchKind::Time, "0930",
                                                            [](ListFilter& f) {
                                                                f.targetCode = "Eu";
                                                                f.languageCode = "E";
                                                            })
                                                    << QList<int>{0, 5};
    // Entry 1 fails both the language and minFreq 10000, which leaves entry 5.
    QTest::newRow("within everything") << with(SearchKind::Language, "e", [](ListFilter& f) {
        f.countryCode = "D";
        f.onNowButtonDown = true;
        f.minFreq = 10000;
    }) << QList<int>{5};
}

// The search runs inside rebuild at 09:30 with no scroll target.
void ListSelectionTest::searchWithinFilters()
{
    QFETCH(ListFilter, filter);
    QTEST(entriesOf(ListSelection::rebuild(fixture, filter, at(930), 0).rows), "listed");
}

// Accepted forms are HHMM with four digits, or H:MM and HH:MM, after trimming spaces, with hours 0
// to 23 and minutes 0 to 59. "2400" is refused even though windows use it as an end, and "930" is
// refused although "9:05" is accepted.
void ListSelectionTest::searchTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hhmm"); // -1: not a time

    QTest::newRow("HHMM") << "1130" << 1130;
    QTest::newRow("HH:MM") << "11:30" << 1130;
    QTest::newRow("H:MM") << "9:05" << 905;
    QTest::newRow("midnight") << "0000" << 0;
    QTest::newRow("last minute") << "23:59" << 2359;
    QTest::newRow("spaces around") << " 0730 " << 730;
    QTest::newRow("hour too big") << "25:99" << -1;
    QTest::newRow("minute too big") << "1160" << -1;
    QTest::newRow("end of day") << "2400" << -1;
    QTest::newRow("three digits") << "930" << -1;
    QTest::newRow("two digits") << "30" << -1;
    QTest::newRow("five digits") << "11300" << -1;
    QTest::newRow("one-digit minute") << "11:3" << -1;
    QTest::newRow("a dot") << "11.30" << -1;
    QTest::newRow("trailing text") << "11:30 UTC" << -1;
    QTest::newRow("sign") << "+1130" << -1;
    QTest::newRow("empty") << "" << -1;
}

// value_or(-1) folds an empty result into the column's -1, so accepted and refused text compare
// the same way.
void ListSelectionTest::searchTime()
{
    QFETCH(QString, text);
    QFETCH(int, hhmm);
    QCOMPARE(ListSelection::searchTime(text).value_or(-1), hhmm);
}

// With names given, Country and Language searches also match the start of any word of a code's
// name, in any case. "ger" reaches D through its name, giving entries 1 and 5. "states" reaches
// USA and also the "usa" entry. "eria" sits inside a word and finds nothing. A single country
// letter is matched only against codes, so "u" does not reach G through its name. Without names,
// "ger" finds nothing.
void ListSelectionTest::searchByName_data()
{
    QTest::addColumn<SearchKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withNames");
    QTest::addColumn<QList<int>>("found");

    QTest::newRow("country by name") << SearchKind::Country << "ger" << true << QList<int>{1, 5};
    QTest::newRow("country by name, any case")
        << SearchKind::Country << "GERM" << true << QList<int>{1, 5};
    QTest::newRow("country by a later word")
        << SearchKind::Country << "kingdom" << true << QList<int>{0};
    QTest::newRow("country by name, code in another case")
        << SearchKind::Country << "states" << true << QList<int>{2, 3};
    QTest::newRow("country, not inside a word")
        << SearchKind::Country << "eria" << true << QList<int>{};
    QTest::newRow("country, one letter is a code")
        << SearchKind::Country << "u" << true << QList<int>{2, 3};
    QTest::newRow("country, without names")
        << SearchKind::Country << "ger" << false << QList<int>{};
    QTest::newRow("language by name, lists too")
        << SearchKind::Language << "eng" << true << QList<int>{0, 2, 4, 5};
    QTest::newRow("language by name")
        << SearchKind::Language << "French" << true << QList<int>{3, 4};
    QTest::newRow("language, one letter is a code")
        << SearchKind::Language << "g" << true << QList<int>{1};
    QTest::newRow("language, not inside a word")
        << SearchKind::Language << "man" << true << QList<int>{};
}

// CodeNames::table pairs the codes and names by position. Passing nullptr turns name lookup off.
void ListSelectionTest::searchByName()
{
    QFETCH(SearchKind, kind);
    QFETCH(QString, text);
    QFETCH(bool, withNames);
    CodeNames names;
    names.countries = CodeNames::table(
        {"G", "D", "USA", "CHN", "ALG"},
        {"United Kingdom", "Germany", "United States of America", "China", "Algeria"});
    names.languages = CodeNames::table({"E", "F", "D"}, {"English", "French", "German"});
    const QList<ListedEntry> found =
        ListSelection::search(fixture, kind, text, false, at(930), withNames ? &names : nullptr);
    QTEST(entriesOf(found), "found");
}

// Row k from 1 is the k-th band below. Row 0 and any row past the table have no start frequency
// and expect -1.
void ListSelectionTest::bandEdges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("kHz");

    // The broadcast bands' lower edges, as listeners know them; row 0 is the caption.
    const QList<std::pair<const char*, int>> bands{
        {"LW", 148},    {"MW", 520},    {"120m", 2300}, {"90m", 3200},
        {"75m", 3900},  {"60m", 4750},  {"49m", 5900},  {"41m", 7200},
        {"31m", 9400},  {"25m", 11600}, {"22m", 13570}, {"19m", 15100},
        {"16m", 17480}, {"15m", 18900}, {"13m", 21450}, {"11m", 25670}};
    // Row 0's label is bandCaption, which bandEdges checks is "Band".
    QTest::newRow("caption") << 0 << QString::fromLatin1(bandCaption) << -1;
    for (int k = 0; k < bands.size(); ++k)
        QTest::newRow(bands.at(k).first) << k + 1 << bands.at(k).first << bands.at(k).second;
    // One past the last band expects an empty label and -1.
    QTest::newRow("past the last") << bands.size() + 1 << "" << -1;
}

// bandTable counts from 0, so table row k is element k - 1. Outside 1 to size the column's own
// label is checked instead: "Band" for row 0, empty past the end.
void ListSelectionTest::bandEdges()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QTEST(bandStartKHz(row), "kHz");
    if (row >= 1 && row <= int(bandTable.size()))
        QCOMPARE(QString::fromLatin1(bandTable.at(size_t(row - 1)).label), label);
    else
        QCOMPARE(label, row == 0 ? QStringLiteral("Band") : QString());
}

// With On Now true, search drops matches that are not on the air. Target "eu" matches 0, 2, 4 and
// 5, and only 0 and 5 are on at 09:30. Time 1230 finds 0 and 4, but On Now is judged at 09:30,
// leaving 0.
void ListSelectionTest::searchWithOnNowButtonDown()
{
    const QList<ListedEntry> found =
        ListSelection::search(fixture, SearchKind::Target, QStringLiteral("eu"), true, at(930));
    QCOMPARE(found, (QList<ListedEntry>{{0, true}, {5, true}}));
    QCOMPARE(
        ListSelection::search(fixture, SearchKind::Time, QStringLiteral("1230"), true, at(930)),
        (QList<ListedEntry>{{0, true}}));
}

// Lists entries within 1 kHz of the asked frequency, ends included, in table order, each marked by
// whether it is on at 09:30. For 9650, entries at 9649, 9650 and 9651 qualify, while 9652 and 9648
// are 2 kHz off. Entry 1 (1200-1300) is listed unbolded, and dropped when On Now is true.
void ListSelectionTest::nearFrequency()
{
    const ScheduleTable table = tableOf({{9649, 900, 1000, "A", "", "", ""},
                                         {9650, 1200, 1300, "B", "", "", ""},
                                         {9651, 0, 2400, "C", "", "", ""},
                                         {9652, 0, 2400, "D", "", "", ""},
                                         {9648, 0, 2400, "E", "", "", ""}});
    QCOMPARE(ListSelection::nearFrequency(table, 9650, false, at(930)),
             (QList<ListedEntry>{{0, true}, {1, false}, {2, true}}));
    QCOMPARE(ListSelection::nearFrequency(table, 9650, true, at(930)),
             (QList<ListedEntry>{{0, true}, {2, true}}));
    QCOMPARE(ListSelection::nearFrequency(table, 0, false, at(930)), QList<ListedEntry>{});
}

// Expects the first row in the given order whose frequency is at or above kHz, or -1 when there is
// none. In {15000, 500, 9650, 7000}, 7000 picks row 0 because 15000 comes first.
void ListSelectionTest::firstRowAtOrAbove_data()
{
    QTest::addColumn<QList<double>>("frequencies");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<int>("row");

    const QList<double> ascending{5000, 6000, 9650, 9700};
    QTest::newRow("empty list") << QList<double>{} << 0.0 << -1;
    QTest::newRow("LW goes to the first row") << ascending << 0.0 << 0;
    QTest::newRow("exact") << ascending << 9650.0 << 2;
    QTest::newRow("between") << ascending << 9650.5 << 3;
    QTest::newRow("above all") << ascending << 27000.0 << -1;
    // Sorted by some other column: the first row in the shown order that qualifies.
    QTest::newRow("shown order") << QList<double>{15000, 500, 9650, 7000} << 7000.0 << 0;
    QTest::newRow("shown order, later row") << QList<double>{500, 6000, 9650, 7000} << 7000.0 << 2;
    // Exact frequencies: 77.5 kHz is above 77 and below 78.
    QTest::newRow("a fraction above") << QList<double>{16.4, 77, 77.5, 78} << 77.1 << 2;
    QTest::newRow("a fraction, exact") << QList<double>{16.4, 77, 77.5, 78} << 77.5 << 2;
}

void ListSelectionTest::firstRowAtOrAbove()
{
    QFETCH(QList<double>, frequencies);
    QFETCH(double, kHz);
    QTEST(ListSelection::firstRowAtOrAbove(frequencies, kHz), "row");
}

// Expects the nearest frequency, the lower one on a tie, then its first row in the shown order, or
// -1 for an empty list. 9649.7 is 0.3 from 9650, so row 5. 5500 lies 500 from both 6000 and 5000,
// so 5000 in row 1.
void ListSelectionTest::followRow_data()
{
    QTest::addColumn<QList<double>>("frequencies");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<int>("row");

    const QList<double> lf{16.4, 77, 77.5, 78, 9649, 9650, 9650, 9651};
    QTest::newRow("exact fraction") << lf << 77.5 << 2;
    QTest::newRow("a little above a fraction") << lf << 77.55 << 2;
    QTest::newRow("a little below a fraction") << lf << 77.46 << 2;
    QTest::newRow("50 Hz above a whole kHz") << lf << 9650.05 << 5;
    QTest::newRow("0.4 kHz above") << lf << 9649.4 << 4;
    QTest::newRow("0.3 kHz below") << lf << 9649.7 << 5;
    QTest::newRow("halfway between two: the lower") << QList<double>{77, 78} << 77.5 << 0;
    QTest::newRow("nothing near: the nearer") << QList<double>{5000, 6000} << 5600.0 << 1;
    QTest::newRow("nothing near, as near: the lower") << QList<double>{6000, 5000} << 5500.0 << 1;
    QTest::newRow("nothing above: the highest") << QList<double>{5000, 6000} << 7000.0 << 1;
    QTest::newRow("empty list") << QList<double>{} << 77.5 << -1;
    // Sorted by some other column: the nearest frequency's first row in the shown order.
    QTest::newRow("shown order") << QList<double>{9700, 9650, 500, 9650} << 9650.2 << 1;
    QTest::newRow("shown order, below all") << QList<double>{9700, 9650, 500, 600, 500} << 7.0 << 2;
}

void ListSelectionTest::followRow()
{
    QFETCH(QList<double>, frequencies);
    QFETCH(double, kHz);
    QTEST(ListSelection::followRow(frequencies, kHz), "row");
}

// Expected matches are worked out with NumericText::truncateToInt rather than written out, so the
// search is held to that conversion across negatives, fractions and values beyond the int range.
// For example, -5.7 gives -5 and -0.5 gives 0.
void ListSelectionTest::freqSearchDropsTheFraction()
{
    // The search finds exactly the entries whose frequency, its fraction dropped toward zero and
    // clamped to the Int32 range, is the number searched for.
    const QList<double> frequencies{
        -6.0,   -5.7, -5.0,         -0.5,         0.0,  0.5,           0.999, 1.0,         77.5,
        77.999, 78.0, 2147483646.5, 2147483647.5, 1e12, -2147483648.5, -1e12, std::nan("")};
    QList<Broadcast> broadcasts;
    for (const double kHz : frequencies)
        broadcasts.append({kHz, 0, 2400, "S", "", "", ""});
    const ScheduleTable table = tableOf(broadcasts);
    // "-2147483647 - 1" writes the int minimum without an unsuffixed 2147483648 literal, which
    // would not be an int.
    for (const int number : {-6, -5, 0, 1, 77, 78, 2147483646, 2147483647, -2147483647 - 1}) {
        QList<ListedEntry> expected;
        for (int i = 0; i < frequencies.size(); ++i) {
            if (NumericText::truncateToInt(frequencies.at(i)) == number)
                expected.append({i, true});
        }
        QCOMPARE(
            ListSelection::search(table, SearchKind::Freq, QString::number(number), false, at(930)),
            expected);
    }
}

// Whole and fractional frequencies side by side show which operations use the stored value and
// which use its whole-kHz part.
void ListSelectionTest::exactFrequencies()
{
    const ScheduleTable table = tableOf({{77, 0, 2400, "A", "", "", ""},
                                         {77.5, 0, 2400, "B", "", "", ""},
                                         {78, 0, 2400, "C", "", "", ""},
                                         {76.4, 0, 2400, "D", "", "", ""},
                                         {78.5, 0, 2400, "E", "", "", ""}});
    // The limits compare the exact value.
    ListFilter limits = allOf();
    limits.minFreq = 77;
    limits.maxFreq = 77;
    // 77 to 77 keeps only the entry at 77: 77.5 is above the max.
    QCOMPARE(entriesOf(ListSelection::rebuild(table, limits, at(930), 0).rows), QList<int>{0});
    limits.maxFreq = 78;
    QCOMPARE(entriesOf(ListSelection::rebuild(table, limits, at(930), 0).rows),
             (QList<int>{0, 1, 2}));
    // The Freq search matches the whole-kHz part.
    QCOMPARE(entriesOf(ListSelection::search(table, SearchKind::Freq, "77", false, at(930))),
             (QList<int>{0, 1}));
    // The searched text is cut to 77 too, so "77.5" finds 77 and 77.5 alike.
    QCOMPARE(entriesOf(ListSelection::search(table, SearchKind::Freq, "77.5", false, at(930))),
             (QList<int>{0, 1}));
    // Within 1 kHz of the exact value.
    QCOMPARE(entriesOf(ListSelection::nearFrequency(table, 77, false, at(930))),
             (QList<int>{0, 1, 2, 3}));
    // 78.5 is 0.5 from 78 and qualifies; 76.4 is 1.6 away and does not.
    QCOMPARE(entriesOf(ListSelection::nearFrequency(table, 78, false, at(930))),
             (QList<int>{0, 1, 2, 4}));
    // For 76, 77.5 is 1.5 away and drops out, while 76.4 and 77 stay.
    QCOMPARE(entriesOf(ListSelection::nearFrequency(table, 76, false, at(930))),
             (QList<int>{0, 3}));
}

// At 14:15, with useDaysAndDates true, entry 0 (Mo-Fr) is on only on the Monday and entry 1 (SaSu)
// only on the Saturday. Entry 2 is on at both but not in December. Entry 3 is always on, and entry
// 4 is off at all three. With the flag false, every window holding 14:15 counts.
void ListSelectionTest::daysAndDatesDecideOnNow_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("useDaysAndDates");
    QTest::addColumn<QList<int>>("onNow");

    // 4 April 2026 is a Saturday.
    const QDateTime saturday(QDate(2026, 4, 4), QTime(14, 15), Qt::UTC);
    const QDateTime monday(QDate(2026, 4, 6), QTime(14, 15), Qt::UTC);
    const QDateTime december(QDate(2026, 12, 7), QTime(14, 15), Qt::UTC);
    QTest::newRow("Saturday") << saturday << true << QList<int>{1, 2, 3};
    QTest::newRow("Monday") << monday << true << QList<int>{0, 2, 3};
    QTest::newRow("December") << december << true << QList<int>{0, 3};
    QTest::newRow("Saturday, by the time of day") << saturday << false << QList<int>{0, 1, 2, 3, 4};
}

void ListSelectionTest::daysAndDatesDecideOnNow()
{
    QFETCH(QDateTime, moment);
    QFETCH(bool, useDaysAndDates);
    QFETCH(QList<int>, onNow);
    // The expected indices count these lines from 0.
    const ScheduleTable table = ScheduleParser::parseEntries({
        "639;1400-1430;Mo-Fr;G;BBC;A;ME;/CYP;1;;",
        "639;1400-1430;SaSu;G;BBC;E;ME;/CYP;1;;",
        "3330;0000-2400;;CAN;CHU Ottawa;-TS;NAm;o;6;2903;2106[0626]",
        "17;0000-2400;;IND;VTX2 Indian Navy;;SAs;v;1;;",
        "3325;1000-1500;;INS;Voice of Indonesia;E;INS;p;8;;[0925]",
    });
    // One rule drives three checks: the On Now list, the bold marks of the full list, and isOnNow
    // called with the moment and flag directly.
    const OnAirRule now(moment, useDaysAndDates);
    ListFilter filter = allOf();
    filter.onNowButtonDown = true;
    QCOMPARE(entriesOf(ListSelection::rebuild(table, filter, now, 0).rows), onNow);
    // With On Now up all five entries are listed, and the on-air ones, exactly those, are bold.
    filter.onNowButtonDown = false;
    const RebuiltList all = ListSelection::rebuild(table, filter, now, 0);
    QCOMPARE(all.rows.size(), 5);
    QCOMPARE(boldEntriesOf(all.rows), onNow);
    for (int i = 0; i < table.size(); ++i)
        QCOMPARE(ListSelection::isOnNow(table, i, moment, useDaysAndDates), onNow.contains(i));
}

// An empty table gives no rows and top row 0 even when entry 50 is asked for. An empty station
// search, which on the fixture finds every entry, finds nothing.
void ListSelectionTest::emptyTable()
{
    const ScheduleTable empty;
    const RebuiltList list = ListSelection::rebuild(empty, allOf(), at(930), 50);
    QVERIFY(list.rows.isEmpty());
    QCOMPARE(list.topRow, 0);
    QVERIFY(ListSelection::search(empty, SearchKind::Station, QString(), false, at(930)).isEmpty());
}

// Defines main, which runs the private slots in declaration order without creating an application
// object; the .moc include supplies the meta-object code for a Q_OBJECT class defined in a .cpp.
QTEST_APPLESS_MAIN(ListSelectionTest)
#include "tst_list_selection.moc"

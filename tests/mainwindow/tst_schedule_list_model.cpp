/*
 * Unit tests for ScheduleListModel over tables built by ScheduleParser::parseEntries from
 * semicolon-separated lines. A line's fields run as frequency, time, days, country, station,
 * language, target, site, then further fields. Each test keeps its ScheduleTable alive for as long
 * as the model that is given its address. It then adds rows as entry index plus bold flag with
 * appendRow or setRows, and reads them back through data, cellText, entryAt and sort.
 */
#include "schedule/ScheduleParser.h"
#include "view/ScheduleListModel.h"

#include <QtTest>

namespace {

// No line is treated as a header here, so the first line becomes entry 0.
ScheduleTable table(const QStringList& lines)
{
    return ScheduleParser::parseEntries(lines);
}

// Reads a column's texts as integers; a text that is not a number reads as 0.
QList<int> columnValues(const ScheduleListModel& model, int column)
{
    QList<int> values;
    for (int r = 0; r < model.rowCount(); ++r)
        values.append(model.cellText(r, column).toInt());
    return values;
}

} // namespace

class ScheduleListModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowHoldsEntry();
    void emptyStation();
    void sortByFrequency();
    void equalFrequenciesFallBackToEntry();
    void sortByStationText();
    void sortRoleGivesRawValues();
    void exactFrequencies();
    void daysAndSiteColumns();
    void codeNamesAsToolTips_data();
    void codeNamesAsToolTips();
    void clearEmptyList();
};

void ScheduleListModelTest::rowHoldsEntry()
{
    QStringList lines;
    // Eighteen entries with frequencies 1000 to 1017; entry 17 is the one appended.
    for (int i = 0; i < 18; ++i)
        lines.append(QStringLiteral("%1;0900-1000;Mo-Fr;D;Station %1;E;Eu;/CYP;1;;").arg(1000 + i));
    const ScheduleTable t = table(lines);
    ScheduleListModel model(&t);
    // Adds one row showing entry 17, marked bold.
    model.appendRow(17, true);

    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), ScheduleListModel::ColumnCount);
    const QStringList expected{"Station 1017", "1017", "0900-1000", "D", "Eu", "E", "Mo-Fr",
                               "/CYP",         "AM",   "",          "",  "",   "17"};
    QCOMPARE(expected.size(), ScheduleListModel::ColumnCount);
    QCOMPARE(ScheduleListModel::EntryColumn, ScheduleListModel::ColumnCount - 1);
    for (int c = 0; c < ScheduleListModel::ColumnCount; ++c) {
        QCOMPARE(model.data(model.index(0, c)).toString(), expected.at(c));
        const QVariant font = model.data(model.index(0, c), Qt::FontRole);
        // A bold row puts a bold font on every column except the hidden entry column.
        QCOMPARE(font.isValid() && font.value<QFont>().bold(), c != ScheduleListModel::EntryColumn);
    }
    model.appendRow(3, false);
    // A row added without bold has no font role at all, rather than a non-bold font.
    QVERIFY(!model.data(model.index(1, 0), Qt::FontRole).isValid());
}

void ScheduleListModelTest::emptyStation()
{
    const ScheduleTable t = table({"9650;0000-0100;;B;;P;SAm"});
    ScheduleListModel model(&t);
    model.appendRow(0, false);
    // An empty station field gives empty text while the later fields still land in their own
    // columns.
    QCOMPARE(model.cellText(0, 0), QString());
    QCOMPARE(model.cellText(0, 1), QStringLiteral("9650"));
    QCOMPARE(model.cellText(0, 5), QStringLiteral("P"));
}

void ScheduleListModelTest::sortByFrequency()
{
    const ScheduleTable t = table({"15000;;;;a;;", "531;;;;b;;", "11835;;;;c;;", "6005;;;;d;;"});
    ScheduleListModel model(&t);
    model.setRows({{0, false}, {1, false}, {2, true}, {3, false}});

    model.sort(1, Qt::AscendingOrder);
    // Sorting is numeric: by text, "11835" and "15000" would come before "531".
    QCOMPARE(columnValues(model, 1), (QList<int>{531, 6005, 11835, 15000}));
    // The bold flag travels with its row; entry 2, at 11835, is third after the sort.
    QCOMPARE(model.data(model.index(2, 0), Qt::FontRole).value<QFont>().bold(), true);
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(columnValues(model, 1), (QList<int>{15000, 11835, 6005, 531}));
}

void ScheduleListModelTest::equalFrequenciesFallBackToEntry()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("%1;;;;s%2;;").arg(i % 3 == 0 ? 9650 : 6000 + i).arg(i));
    const ScheduleTable t = table(lines);
    ScheduleListModel model(&t);
    QList<ScheduleListModel::Row> rows;
    // Rows are given in reverse entry order, so keeping input order among ties would fail; equal
    // frequencies must fall back to ascending entry index.
    for (int i = 199; i >= 0; --i)
        rows.append({i, false});
    model.setRows(rows);

    model.sort(1, Qt::AscendingOrder);
    int previousEntry = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.cellText(r, 1) != QLatin1String("9650"))
            continue;
        QVERIFY(model.entryAt(r) > previousEntry);
        previousEntry = model.entryAt(r);
    }
    // Ensures the loop did see 9650 rows and the check was not empty.
    QVERIFY(previousEntry >= 0);
}

void ScheduleListModelTest::sortByStationText()
{
    const ScheduleTable t =
        table({"1;;;;delta;;", "2;;;;Alpha;;", "3;;;;charlie;;", "4;;;;Bravo;;"});
    ScheduleListModel model(&t);
    model.setRows({{0, false}, {1, false}, {2, false}, {3, false}});
    model.sort(0, Qt::AscendingOrder);
    QStringList stations;
    for (int r = 0; r < model.rowCount(); ++r)
        stations.append(model.cellText(r, 0));
    QCOMPARE(stations, (QStringList{"Alpha", "Bravo", "charlie", "delta"}));
}

void ScheduleListModelTest::sortRoleGivesRawValues()
{
    const ScheduleTable t = table({"9420;;;;x;;"});
    ScheduleListModel model(&t);
    model.appendRow(0, false);
    // Frequencies sort by a double, not by their text.
    QCOMPARE(model.data(model.index(0, 1), ScheduleListModel::SortRole).typeId(),
             QMetaType::Double);
    QCOMPARE(model.data(model.index(0, 1), ScheduleListModel::SortRole).toDouble(), 9420.0);
    // The entry column's sort value is the table index, 0 for the only row.
    QCOMPARE(model.data(model.index(0, ScheduleListModel::EntryColumn), ScheduleListModel::SortRole)
                 .toInt(),
             0);
}

void ScheduleListModelTest::exactFrequencies()
{
    const ScheduleTable t = table({"78;;;;a;;", "77.5;;;;b;;", "7245.5;;;;c;;", "77;;;;d;;",
                                   "9410.0;;;;e;;", "16.40;;;;f;;"});
    ScheduleListModel model(&t);
    model.setRows({{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}});
    // Decimal frequencies keep their fraction in the display.
    QCOMPARE(model.cellText(1, ScheduleListModel::FrequencyColumn), QStringLiteral("77.5"));
    QCOMPARE(model.data(model.index(1, 1), ScheduleListModel::SortRole).toDouble(), 77.5);

    model.sort(ScheduleListModel::FrequencyColumn, Qt::AscendingOrder);
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown.append(model.cellText(r, ScheduleListModel::FrequencyColumn));
    // Trailing zeros are dropped from the display, so "9410.0" shows as "9410" and "16.40" as
    // "16.4". The order follows the numbers, so 16.4 comes before 77.
    QCOMPARE(shown, (QStringList{"16.4", "77", "77.5", "78", "7245.5", "9410"}));
}

void ScheduleListModelTest::daysAndSiteColumns()
{
    const ScheduleTable t = table({"1;;We-Mo;;a;;;k", "2;;1245;;b;;;/CYP", "3;;;;c;;;/BUL-s",
                                   "4;;irr;;d;;", "5;;Mo-Fr;;e;;;B"});
    ScheduleListModel model(&t);
    model.setRows({{0, false}, {1, false}, {2, false}, {3, false}, {4, false}});
    auto column = [&](int c) {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts.append(model.data(model.index(r, c), ScheduleListModel::SortRole).toString());
        return texts;
    };
    // For the days and site columns, the sort role gives the raw field text.
    QCOMPARE(column(ScheduleListModel::DaysColumn),
             (QStringList{"We-Mo", "1245", "", "irr", "Mo-Fr"}));
    model.sort(ScheduleListModel::DaysColumn, Qt::AscendingOrder);
    // "irr" sorting before "Mo-Fr" shows the comparison ignores case, since plain character order
    // puts capitals first. The empty field sorts first.
    QCOMPARE(column(ScheduleListModel::DaysColumn),
             (QStringList{"", "1245", "irr", "Mo-Fr", "We-Mo"}));
    model.sort(ScheduleListModel::SiteColumn, Qt::AscendingOrder);
    // Site texts sort the same way: empty, then slash-prefixed relay codes, then "B" before "k".
    QCOMPARE(column(ScheduleListModel::SiteColumn), (QStringList{"", "/BUL-s", "/CYP", "B", "k"}));
}

// A slash-prefixed site is named by the country code after the slash, with anything after a dash
// dropped, so /BUL-s gives Bulgaria. A site without a slash is described as being in the station's
// country. A target code missing from the targets table falls back to the country names, and a
// country code with no name gives no tool tip.
void ScheduleListModelTest::codeNamesAsToolTips_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("toolTip");

    const QString bbc = "639;1400-1430;Mo-Fr;G;BBC;A;ME;/CYP;1;;";
    QTest::newRow("country") << bbc << int(ScheduleListModel::CountryColumn) << "United Kingdom";
    QTest::newRow("target") << bbc << int(ScheduleListModel::TargetColumn) << "Middle East";
    QTest::newRow("language") << bbc << int(ScheduleListModel::LanguageColumn) << "Arabic";
    QTest::newRow("relay site") << bbc << int(ScheduleListModel::SiteColumn) << "Cyprus";
    QTest::newRow("relay site with a letter") << "9410;0500-0600;;G;BBC;E;Eu;/BUL-s;1;;"
                                              << int(ScheduleListModel::SiteColumn) << "Bulgaria";
    QTest::newRow("site in the home country")
        << "9410;0500-0600;;G;BBC;E;Eu;k;1;;" << int(ScheduleListModel::SiteColumn)
        << "Transmitter site k in United Kingdom";
    QTest::newRow("site in a home country without a name")
        << "9410;0500-0600;;ZZZ;R;E;Eu;B2;1;;" << int(ScheduleListModel::SiteColumn)
        << "Transmitter site B2 in the station's own country";
    QTest::newRow("no site") << "9410;0500-0600;;G;BBC;E;Eu;;1;;"
                             << int(ScheduleListModel::SiteColumn) << "";
    QTest::newRow("target that is a country")
        << "4750;0000-2400;;B;R;P;B;;1;;" << int(ScheduleListModel::TargetColumn) << "Brazil";
    QTest::newRow("two languages") << "4750;0000-2400;;B;R;E,F;Af;;1;;"
                                   << int(ScheduleListModel::LanguageColumn) << "English, French";
    QTest::newRow("unknown code") << "4750;0000-2400;;ZZZ;R;E;Af;;1;;"
                                  << int(ScheduleListModel::CountryColumn) << "";
    QTest::newRow("station has none") << bbc << int(ScheduleListModel::StationColumn) << "";
}

void ScheduleListModelTest::codeNamesAsToolTips()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, toolTip);
    CodeNames names;
    // CodeNames::table pairs the codes and names by position.
    names.countries = CodeNames::table({"G", "CYP", "BUL", "B"},
                                       {"United Kingdom", "Cyprus", "Bulgaria", "Brazil"});
    names.targets = CodeNames::table({"ME", "Eu", "Af"}, {"Middle East", "Europe", "Africa"});
    names.languages = CodeNames::table({"A", "E", "F"}, {"Arabic", "English", "French"});

    const ScheduleTable t = table({line});
    ScheduleListModel model(&t);
    model.appendRow(0, false);
    // Before code names are set, no column has a tool tip.
    QVERIFY(!model.data(model.index(0, column), Qt::ToolTipRole).isValid());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCodeNames(names);
    // Setting code names sends a single dataChanged for the whole change.
    QCOMPARE(changed.size(), 1);
    const QVariant tip = model.data(model.index(0, column), Qt::ToolTipRole);
    // An expected empty tip means no tool tip at all, not an empty string.
    QCOMPARE(tip.isValid(), !toolTip.isEmpty());
    QCOMPARE(tip.toString(), toolTip);
}

void ScheduleListModelTest::clearEmptyList()
{
    // An empty table with no rows; clear must leave the model at zero rows.
    const ScheduleTable t;
    ScheduleListModel model(&t);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(ScheduleListModelTest)
#include "tst_schedule_list_model.moc"

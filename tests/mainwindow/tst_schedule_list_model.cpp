#include "schedule/ScheduleParser.h"
#include "view/ScheduleListModel.h"

#include <QtTest>

namespace {

ScheduleTable table(const QStringList& lines)
{
    return ScheduleParser::parseEntries(lines);
}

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
    void clearEmptyList();
};

void ScheduleListModelTest::rowHoldsEntry()
{
    QStringList lines;
    for (int i = 0; i < 18; ++i)
        lines.append(QStringLiteral("%1;0900-1000;;D;Station %1;E;Eu").arg(1000 + i));
    const ScheduleTable t = table(lines);
    ScheduleListModel model(&t);
    model.appendRow(17, true);

    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 7);
    const QStringList expected{"Station 1017", "1017", "0900-1000", "D", "Eu", "E", "17"};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(model.data(model.index(0, c)).toString(), expected.at(c));
        const QVariant font = model.data(model.index(0, c), Qt::FontRole);
        QCOMPARE(font.isValid() && font.value<QFont>().bold(), c < 6);
    }
    model.appendRow(3, false);
    QVERIFY(!model.data(model.index(1, 0), Qt::FontRole).isValid());
}

void ScheduleListModelTest::emptyStation()
{
    const ScheduleTable t = table({"9650;0000-0100;;B;;P;SAm"});
    ScheduleListModel model(&t);
    model.appendRow(0, false);
    QCOMPARE(model.cellText(0, 0), QString());
    QCOMPARE(model.cellText(0, 1), QStringLiteral("9650"));
    QCOMPARE(model.cellText(0, 5), QStringLiteral("P"));
}

void ScheduleListModelTest::sortByFrequency()
{
    const ScheduleTable t = table({"15000;;;;a", "531;;;;b", "11835;;;;c", "6005;;;;d"});
    ScheduleListModel model(&t);
    model.setRows({{0, false}, {1, false}, {2, true}, {3, false}});

    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(columnValues(model, 1), (QList<int>{531, 6005, 11835, 15000}));
    QCOMPARE(model.data(model.index(2, 0), Qt::FontRole).value<QFont>().bold(), true);
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(columnValues(model, 1), (QList<int>{15000, 11835, 6005, 531}));
}

void ScheduleListModelTest::equalFrequenciesFallBackToEntry()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("%1;;;;s%2").arg(i % 3 == 0 ? 9650 : 6000 + i).arg(i));
    const ScheduleTable t = table(lines);
    ScheduleListModel model(&t);
    QList<ScheduleListModel::Row> rows;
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
    QVERIFY(previousEntry >= 0);
}

void ScheduleListModelTest::sortByStationText()
{
    const ScheduleTable t = table({"1;;;;delta", "2;;;;Alpha", "3;;;;charlie", "4;;;;Bravo"});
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
    const ScheduleTable t = table({"9420;;;;x"});
    ScheduleListModel model(&t);
    model.appendRow(0, false);
    QCOMPARE(model.data(model.index(0, 1), ScheduleListModel::SortRole).typeId(), QMetaType::Int);
    QCOMPARE(model.data(model.index(0, 1), ScheduleListModel::SortRole).toInt(), 9420);
    QCOMPARE(model.data(model.index(0, 6), ScheduleListModel::SortRole).toInt(), 0);
}

void ScheduleListModelTest::clearEmptyList()
{
    const ScheduleTable t;
    ScheduleListModel model(&t);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(ScheduleListModelTest)
#include "tst_schedule_list_model.moc"

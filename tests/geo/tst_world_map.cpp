// The map's resource: the shipped file reads whole, and the reader turns down broken bytes.
#include "geo/WorldMap.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

namespace {

// Reads the map file from the source tree. If the file can't be opened the result is empty, so
// read fails and shippedMap stops at its first check.
QByteArray shipped()
{
    QFile file(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/world-110m.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes one polyline the way the reader expects: a kind byte, a little-endian 16-bit point
// count, then each point as little-endian signed 16-bit longitude and latitude. The row names
// below imply hundredths of a degree, since 9001 is past latitude 90 and 27001 is past longitude
// 270.
QByteArray polyline(quint8 kind, const QList<QPair<qint16, qint16>>& points)
{
    QByteArray bytes(1, char(kind));
    char buffer[4];
    qToLittleEndian<quint16>(quint16(points.size()), buffer);
    bytes.append(buffer, 2);
    for (const auto& [lon, lat] : points) {
        qToLittleEndian<qint16>(lon, buffer);
        qToLittleEndian<qint16>(lat, buffer + 2);
        bytes.append(buffer, 4);
    }
    return bytes;
}

} // namespace

class TestWorldMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedMap();
    void brokenBytes_data();
    void brokenBytes();
};

void TestWorldMap::shippedMap()
{
    const auto map = WorldMap::read(shipped());
    QVERIFY(map);
    int land = 0, borders = 0;
    bool aroundTheSouthPole = false;
    for (const WorldMap::Polyline& line : map->polylines()) {
        (line.kind == WorldMap::Kind::Land ? land : borders)++;
        // A land ring that reaches -90 and spans all 360 degrees of longitude can only be one
        // closed along the pole.
        if (line.kind == WorldMap::Kind::Land && line.bounds.top() == -90 &&
            line.bounds.width() == 360)
            aroundTheSouthPole = true;
    }
    QVERIFY2(land > 100 && borders > 250,
             qPrintable(QStringLiteral("%1 land, %2 borders").arg(land).arg(borders)));
    QVERIFY(map->pointCount() > 7000);
    QVERIFY(aroundTheSouthPole); // Antarctica, closed along the pole
}

void TestWorldMap::brokenBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // Three points of kind 1, so "one ring" passes. Each row below breaks exactly one thing.
    const QByteArray good = polyline(1, {{0, 0}, {100, 100}, {0, 100}});
    QTest::newRow("one ring") << QByteArray("OWM1") + good << true;
    // The magic alone is a valid map with no polylines.
    QTest::newRow("no polyline") << QByteArray("OWM1") << true;
    QTest::newRow("another magic") << QByteArray("OWM2") + good << false;
    QTest::newRow("cut in a point") << (QByteArray("OWM1") + good).chopped(1) << false;
    // A kind byte and only one of the count's two bytes follow a whole polyline.
    QTest::newRow("cut in a header")
        << QByteArray("OWM1") + good + QByteArray("\x02\x05", 2) << false;
    QTest::newRow("kind 3") << QByteArray("OWM1") + polyline(3, {{0, 0}, {1, 1}}) << false;
    // A polyline needs at least two points.
    QTest::newRow("one point") << QByteArray("OWM1") + polyline(2, {{0, 0}}) << false;
    QTest::newRow("latitude past 90")
        << QByteArray("OWM1") + polyline(2, {{0, 0}, {0, 9001}}) << false;
    QTest::newRow("longitude past 270")
        << QByteArray("OWM1") + polyline(2, {{27001, 0}, {0, 0}}) << false;
}

void TestWorldMap::brokenBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(WorldMap::read(bytes).has_value(), valid);
}

QTEST_APPLESS_MAIN(TestWorldMap)
#include "tst_world_map.moc"

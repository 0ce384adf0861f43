// Locators, typed locations, great-circle distance and bearing, the Sun's position and the
// terminator, and the map's projection, each against known values.
#include "geo/Equirectangular.h"
#include "geo/GreatCircle.h"
#include "geo/LocationText.h"
#include "geo/Maidenhead.h"
#include "geo/SolarPosition.h"

#include <QTest>

#include <cmath>

// Lets LocationText::State be a QTest column type, so validateAsTyped_data can store it and QFETCH
// can read it back.
Q_DECLARE_METATYPE(LocationText::State)

class TestGeo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs each private slot as a test; a slot ending in _data only fills a table of named
    // rows, and the slot of the same name then runs once per row, reading the columns with QFETCH.
    void locator_data();
    void locator();
    void locatorAsTyped_data();
    void locatorAsTyped();
    void locationText_data();
    void locationText();
    void validateAsTyped_data();
    void validateAsTyped();
    void formatted();
    void distanceAndBearing_data();
    void distanceAndBearing();
    void pathEndsAtBothPoints();
    void sunAtEquinoxesAndSolstices_data();
    void sunAtEquinoxesAndSolstices();
    void terminatorAtEquinox();
    void terminatorAtSolstices_data();
    void terminatorAtSolstices();
    void nightPolygonClosesAlongTheDarkPole();
    void projection_data();
    void projection();
    void zoomKeepsThePointUnderTheCursor();
    void panStaysWithinTheWorld();
};

// A four-character locator gives the centre of its square, a six-character one the centre of its
// subsquare. JO65ab: J and O give 0°E 50°N, the digits add 12° and 5°, a adds 0 and b adds 1/24°
// of latitude, and half a subsquare (1/24° east, 1/48° north) gives 12.041667, 55.0625. AA00 is 1°
// and 0.5° in from -180, -90.
void TestGeo::locator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("AA00, the south-west corner") << "AA00" << true << -89.5 << -179.0;
    QTest::newRow("JO65ab") << "JO65ab" << true << 55.0625 << 12.041667;
    QTest::newRow("jo65AB, either case") << "jo65AB" << true << 55.0625 << 12.041667;
    QTest::newRow("RR99xx, the north-east corner") << "RR99xx" << true << 89.979167 << 179.958333;
    QTest::newRow("FN31pr, New York") << "FN31pr" << true << 41.729167 << -72.708333;
    QTest::newRow("IO91wm, London") << "IO91wm" << true << 51.520833 << -0.125;
    QTest::newRow("lower-case io91") << "io91" << true << 51.5 << -1.0;
    // Invalid rows carry placeholder coordinates that locator never fetches.
    QTest::newRow("field letter S past R") << "SA00" << false << 0.0 << 0.0;
    QTest::newRow("subsquare letter Y past X") << "JO65ay" << false << 0.0 << 0.0;
    QTest::newRow("letters for the square") << "JOAB" << false << 0.0 << 0.0;
    QTest::newRow("5 characters") << "JO65a" << false << 0.0 << 0.0;
    QTest::newRow("8 characters") << "JO65ab12" << false << 0.0 << 0.0;
    QTest::newRow("2 characters") << "JO" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
}

// 1e-5 allows for the six-decimal rounding of the expected values.
void TestGeo::locator()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto point = Maidenhead::toLatLon(text);
    QCOMPARE(point.has_value(), valid);
    if (!valid)
        return;
    QFETCH(double, lat);
    QFETCH(double, lon);
    QVERIFY2(std::abs(point->lat - lat) < 1e-5, qPrintable(QString::number(point->lat)));
    QVERIFY2(std::abs(point->lon - lon) < 1e-5, qPrintable(QString::number(point->lon)));
}

// Any prefix that more typing could complete counts, from the empty text to a whole locator; a
// character that breaks the pattern (a digit where a letter goes, a letter past its range) or a
// seventh character does not.
void TestGeo::locatorAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("canBecomeValid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("J") << "J" << true;
    QTest::newRow("jo6") << "jo6" << true;
    QTest::newRow("JO65a") << "JO65a" << true;
    QTest::newRow("JO65ab") << "JO65ab" << true;
    QTest::newRow("S") << "S" << false;
    QTest::newRow("J1") << "J1" << false;
    QTest::newRow("JOx") << "JOx" << false;
    QTest::newRow("JO65z") << "JO65z" << false;
    QTest::newRow("JO65abc") << "JO65abc" << false;
}

void TestGeo::locatorAsTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, canBecomeValid);
    QCOMPARE(Maidenhead::canBecomeValid(text), canBecomeValid);
}

// Worked values: 51°30' is 51.5, 0°07'W is -7/60 = -0.116667, and 26°07'40"S is -(26 + 0.116667 +
// 0.011111) = -26.127778. Values past 90 or 180, 60 minutes, a hemisphere letter on the wrong
// axis, a sign together with a letter, one number or a word give no point; a locator is taken as a
// location too.
void TestGeo::locationText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("decimal, comma") << "51.5, -0.12" << true << 51.5 << -0.12;
    QTest::newRow("decimal, space") << "51.5 -0.12" << true << 51.5 << -0.12;
    QTest::newRow("decimal, letters") << "33.9S 18.4E" << true << -33.9 << 18.4;
    QTest::newRow("letters after a space") << "40.7 N, 74.0 W" << true << 40.7 << -74.0;
    QTest::newRow("degrees and minutes") << "51°30'N 0°07'W" << true << 51.5 << -(7.0 / 60);
    QTest::newRow("with seconds") << "26°07'40\"S 28°12'20\"E" << true
                                  << -(26 + 7 / 60.0 + 40 / 3600.0)
                                  << (28 + 12 / 60.0 + 20 / 3600.0);
    QTest::newRow("EiBi style") << "51N30-00W07" << true << 51.5 << -(7.0 / 60);
    QTest::newRow("a locator") << "JO65ab" << true << 55.0625 << 12.041667;
    QTest::newRow("latitude past 90") << "91, 10" << false << 0.0 << 0.0;
    QTest::newRow("longitude past 180") << "10, 181" << false << 0.0 << 0.0;
    QTest::newRow("60 minutes") << "51°60'N 0°07'W" << false << 0.0 << 0.0;
    QTest::newRow("E for the latitude") << "51E 10N" << false << 0.0 << 0.0;
    QTest::newRow("a sign and a letter") << "-51S 10E" << false << 0.0 << 0.0;
    QTest::newRow("one number") << "51.5" << false << 0.0 << 0.0;
    QTest::newRow("words") << "London" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
}

void TestGeo::locationText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto point = LocationText::parse(text);
    QCOMPARE(point.has_value(), valid);
    if (!valid)
        return;
    QFETCH(double, lat);
    QFETCH(double, lon);
    QVERIFY2(std::abs(point->lat - lat) < 1e-5, qPrintable(QString::number(point->lat)));
    QVERIFY2(std::abs(point->lon - lon) < 1e-5, qPrintable(QString::number(point->lon)));
}

// Empty text and a complete locator or pair are Acceptable, text that could still be completed is
// Intermediate, and text no further typing can rescue is Invalid.
void TestGeo::validateAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LocationText::State>("state");
    using S = LocationText::State;
    QTest::newRow("empty: no location") << "" << S::Acceptable;
    QTest::newRow("a locator") << "jo65ab" << S::Acceptable;
    QTest::newRow("a locator half typed") << "JO6" << S::Intermediate;
    QTest::newRow("coordinates") << "51.5, -0.12" << S::Acceptable;
    QTest::newRow("coordinates half typed") << "51.5, " << S::Intermediate;
    QTest::newRow("a minus typed") << "-" << S::Intermediate;
    QTest::newRow("a letter that fits nothing") << "51.5 x" << S::Invalid;
    QTest::newRow("a word") << "home" << S::Invalid;
}

void TestGeo::validateAsTyped()
{
    QFETCH(QString, text);
    QFETCH(LocationText::State, state);
    QCOMPARE(LocationText::validate(text), state);
}

// Minutes are rounded, not cut, and padded to two digits: 0.5833° is 34.998′ and shows as 35,
// 0.1333° is 7.998′ and shows as 08, 0.12° is 7.2′ and shows as 07; the sign becomes the
// hemisphere letter.
void TestGeo::formatted()
{
    QCOMPARE(LocationText::format({-26.5833, 28.1333}), QStringLiteral("26°35′S 28°08′E"));
    QCOMPARE(LocationText::format({51.5, -0.12}), QStringLiteral("51°30′N 0°07′W"));
}

// Worked values: a quarter of the equator is 6371 × π/2 = 10007.5 km, the antipodes 6371 × π =
// 20015.1 km, 10°N to the south pole 100° of arc = 11119.5 km, and 2° across the antimeridian
// 222.4 km due east. The London and New York rows show the bearing back is not the bearing out
// reversed.
void TestGeo::distanceAndBearing_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("km");
    QTest::addColumn<double>("bearing");
    // Reference values: the haversine and bearing formulas on a 6,371 km sphere.
    QTest::newRow("London to New York")
        << 51.5074 << -0.1278 << 40.7128 << -74.0060 << 5570.2 << 288.3;
    QTest::newRow("New York to London")
        << 40.7128 << -74.0060 << 51.5074 << -0.1278 << 5570.2 << 51.2;
    QTest::newRow("a quarter of the equator east") << 0.0 << 0.0 << 0.0 << 90.0 << 10007.5 << 90.0;
    QTest::newRow("due south to the pole") << 10.0 << 20.0 << -90.0 << 0.0 << 11119.5 << 180.0;
    QTest::newRow("across the antimeridian") << 0.0 << 179.0 << 0.0 << -179.0 << 222.4 << 90.0;
    QTest::newRow("the same point") << 48.0 << 11.0 << 48.0 << 11.0 << 0.0 << 0.0;
    QTest::newRow("antipodes") << 0.0 << 0.0 << 0.0 << 180.0 << 20015.1 << 90.0;
}

// Every bearing, 0 for the same point included, must fall in [0, 360).
void TestGeo::distanceAndBearing()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, km);
    QFETCH(double, bearing);
    const double distance = GreatCircle::distanceKm({lat1, lon1}, {lat2, lon2});
    const double direction = GreatCircle::initialBearing({lat1, lon1}, {lat2, lon2});
    QVERIFY2(std::abs(distance - km) < 1.0, qPrintable(QString::number(distance)));
    QVERIFY2(std::abs(direction - bearing) < 0.1, qPrintable(QString::number(direction)));
    QVERIFY(direction >= 0 && direction < 360);
}

// 64 segments give 65 points, the first and last equal to the ends within 1e-9.
void TestGeo::pathEndsAtBothPoints()
{
    const LatLon london{51.5074, -0.1278}, newYork{40.7128, -74.0060};
    const QList<LatLon> path = GreatCircle::path(london, newYork, 64);
    QCOMPARE(path.size(), 65);
    QVERIFY(std::abs(path.first().lat - london.lat) < 1e-9 &&
            std::abs(path.first().lon - london.lon) < 1e-9);
    QVERIFY(std::abs(path.last().lat - newYork.lat) < 1e-9 &&
            std::abs(path.last().lon - newYork.lon) < 1e-9);
    // The great circle runs north of both ends: its vertex, acos(sin 288.3° cos 51.5°), is 53.8°N.
    double north = -90;
    for (const LatLon& p : path)
        north = std::max(north, p.lat);
    QVERIFY2(north > 53.6 && north < 53.9, qPrintable(QString::number(north)));
}

// Declination is expected near 0 at the equinoxes and near ±23.44° at the solstices, within 0.5°.
void TestGeo::sunAtEquinoxesAndSolstices_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<double>("declination");
    // 2026's equinoxes and solstices (UTC).
    QTest::newRow("March equinox") << QDateTime(QDate(2026, 3, 20), QTime(14, 46), Qt::UTC) << 0.0;
    QTest::newRow("June solstice") << QDateTime(QDate(2026, 6, 21), QTime(8, 24), Qt::UTC) << 23.44;
    QTest::newRow("September equinox")
        << QDateTime(QDate(2026, 9, 23), QTime(0, 5), Qt::UTC) << 0.0;
    QTest::newRow("December solstice")
        << QDateTime(QDate(2026, 12, 21), QTime(20, 50), Qt::UTC) << -23.44;
}

void TestGeo::sunAtEquinoxesAndSolstices()
{
    QFETCH(QDateTime, moment);
    QFETCH(double, declination);
    const SolarPosition sun(moment);
    QVERIFY2(std::abs(sun.declination() - declination) < 0.5,
             qPrintable(QString::number(sun.declination())));
    // Overhead where it is solar noon: 15 degrees per hour from Greenwich, give or take the
    // equation of time (at most about 16 minutes, 4 degrees).
    const double hours = moment.time().msecsSinceStartOfDay() / 3.6e6;
    // Worked: at 14:46, hours is 14.767 and the expected longitude is -15 × 2.767 = -41.5°. The
    // fmod and min take the shorter way round, so 359° apart counts as 1°.
    double expected = -15.0 * (hours - 12.0);
    double difference = std::fmod(std::abs(sun.subsolarPoint().lon - expected), 360.0);
    difference = std::min(difference, 360 - difference);
    QVERIFY2(difference < 4.5, qPrintable(QString::number(sun.subsolarPoint().lon)));
}

void TestGeo::terminatorAtEquinox()
{
    // At 12:00 UTC on the March equinox the Sun stands over about 2°E (the equation of time is
    // -7.5 minutes): the terminator runs north-south along about 92°E and 88°W.
    const SolarPosition sun(QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC));
    QVERIFY2(std::abs(sun.subsolarPoint().lon - 1.9) < 0.3,
             qPrintable(QString::number(sun.subsolarPoint().lon)));
    // With the Sun near 2°E, 80°E and 80°W lie 78° and 82° from it and are lit; 100°E and 100°W
    // lie 98° and 102° away and are dark.
    QVERIFY(sun.isDaylight({0, 80}));
    QVERIFY(!sun.isDaylight({0, 100}));
    QVERIFY(sun.isDaylight({0, -80}));
    QVERIFY(!sun.isDaylight({0, -100}));
    QVERIFY(sun.isDaylight({60, 0}) && sun.isDaylight({-60, 0}));
    QVERIFY(!sun.isDaylight({60, 180}) && !sun.isDaylight({-60, 180}));
}

void TestGeo::terminatorAtSolstices_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("northPoleLit");
    QTest::newRow("June") << QDateTime(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC) << true;
    QTest::newRow("December") << QDateTime(QDate(2026, 12, 21), QTime(12, 0), Qt::UTC) << false;
}

void TestGeo::terminatorAtSolstices()
{
    QFETCH(QDateTime, moment);
    QFETCH(bool, northPoleLit);
    const SolarPosition sun(moment);
    // In June the north pole is lit and the south dark, in December the reverse.
    QCOMPARE(sun.isDaylight({89.9, 0}), northPoleLit);
    QCOMPARE(sun.isDaylight({-89.9, 0}), !northPoleLit);
    // Opposite the Sun the terminator touches the polar circle (66.56°), on the summer side; under
    // the Sun it passes the other polar circle.
    const double sign = northPoleLit ? 1 : -1;
    const double lon = sun.subsolarPoint().lon;
    // Keeps the opposite longitude within ±180: a Sun at 2° gives -178, at -2° gives 178.
    const double opposite = lon > 0 ? lon - 180 : lon + 180;
    // 66.56 is 90 − 23.44; sign turns the expected latitudes over for December.
    QVERIFY2(std::abs(sun.terminatorLatitude(opposite) - sign * 66.56) < 0.5,
             qPrintable(QString::number(sun.terminatorLatitude(opposite))));
    QVERIFY2(std::abs(sun.terminatorLatitude(lon) + sign * 66.56) < 0.5,
             qPrintable(QString::number(sun.terminatorLatitude(lon))));
    // A quarter of the way round it crosses the equator.
    QVERIFY(std::abs(sun.terminatorLatitude(lon + 90)) < 0.01);
}

// At a 2° step there are 360/2 + 1 = 181 terminator points from -180 to 180, then two corners
// closing at the dark pole; x is longitude, y latitude. June's dark pole is the south, so the last
// corner is (-180, -90); December's is (-180, 90).
void TestGeo::nightPolygonClosesAlongTheDarkPole()
{
    const SolarPosition june(QDateTime(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC));
    const QList<QPointF> night = june.nightPolygon(2.0);
    QCOMPARE(night.size(), 181 + 2);
    QCOMPARE(night.first().x(), -180.0);
    QCOMPARE(night.at(180).x(), 180.0);
    QCOMPARE(night.last(), QPointF(-180, -90));
    const SolarPosition december(QDateTime(QDate(2026, 12, 21), QTime(12, 0), Qt::UTC));
    QCOMPARE(december.nightPolygon(2.0).last(), QPointF(-180, 90));
}

void TestGeo::projection_data()
{
    QTest::addColumn<QSizeF>("view");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QPointF>("screen");
    QTest::newRow("centre") << QSizeF(720, 360) << 0.0 << 0.0 << QPointF(360, 180);
    QTest::newRow("north-west corner") << QSizeF(720, 360) << 90.0 << -180.0 << QPointF(0, 0);
    QTest::newRow("south-east corner") << QSizeF(720, 360) << -90.0 << 180.0 << QPointF(720, 360);
    // At 720 × 360 there are 2 pixels per degree with 0°, 0° at the centre: x = 360 + 2 × (-0.12)
    // = 359.76, y = 180 − 2 × 51.5 = 77, y growing south.
    QTest::newRow("London") << QSizeF(720, 360) << 51.5 << -0.12 << QPointF(359.76, 77);
    // The height keeps 2 pixels per degree, so the 720-pixel world starts (1000 − 720)/2 = 140
    // pixels in; in the tall view the width sets the scale and the world starts (500 − 360)/2 = 70
    // pixels down.
    QTest::newRow("a wide view: the world centred")
        << QSizeF(1000, 360) << 0.0 << -180.0 << QPointF(140, 180);
    QTest::newRow("a tall view: the world centred")
        << QSizeF(720, 500) << 90.0 << 0.0 << QPointF(360, 70);
}

// Each screen point must map back to its latitude and longitude within 1e-9.
void TestGeo::projection()
{
    QFETCH(QSizeF, view);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QPointF, screen);
    Equirectangular projection;
    projection.setViewSize(view);
    const QPointF p = projection.toScreen(lat, lon);
    QVERIFY2(std::abs(p.x() - screen.x()) < 1e-6 && std::abs(p.y() - screen.y()) < 1e-6,
             qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
    const LatLon back = projection.toLatLon(p);
    QVERIFY(std::abs(back.lat - lat) < 1e-9 && std::abs(back.lon - lon) < 1e-9);
}

// The point under the cursor is taken before zooming and must stay under it after.
void TestGeo::zoomKeepsThePointUnderTheCursor()
{
    Equirectangular projection;
    projection.setViewSize(QSizeF(720, 360));
    const QPointF cursor(400, 100);
    const LatLon under = projection.toLatLon(cursor);
    projection.zoomAt(cursor, 4);
    QCOMPARE(projection.zoom(), 4.0);
    const QPointF after = projection.toScreen(under);
    QVERIFY(std::abs(after.x() - cursor.x()) < 1e-6 && std::abs(after.y() - cursor.y()) < 1e-6);
    // Zoom is held between 1 and maxZoom, and back at 1 the world is centred again, 0°, 0° at 360,
    // 180.
    projection.zoomAt(cursor, 1000);
    QCOMPARE(projection.zoom(), Equirectangular::maxZoom);
    projection.zoomAt(cursor, 1e-6);
    QCOMPARE(projection.zoom(), 1.0);
    QCOMPARE(projection.toScreen(0, 0), QPointF(360, 180));
}

void TestGeo::panStaysWithinTheWorld()
{
    Equirectangular projection;
    projection.setViewSize(QSizeF(720, 360));
    projection.panBy(QPointF(100, 0));
    QCOMPARE(projection.centre(), (LatLon{0, 0})); // the whole world shows: nothing to pan
    // At zoom 2 a large pan stops at the edge: visibleArea is in degrees with top() the lowest
    // latitude, so the view stays at the west and south edges.
    projection.setZoom(2);
    projection.panBy(QPointF(10000, -10000));
    const QRectF area = projection.visibleArea();
    QCOMPARE(area.left(), -180.0);
    QCOMPARE(area.top(), -90.0);
}

// Builds main without creating an application object.
QTEST_APPLESS_MAIN(TestGeo)
#include "tst_geo.moc"

// The map window on the A26 season with the shipped sites and map, offscreen: what it draws where,
// hovering and clicking a site, zooming and panning. ORBELLE_MAP_PNG=<file> keeps its picture.
#include "map/MapWindow.h"
#include "schedule/ScheduleParser.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives an empty array when the file cannot be opened, so a missing resource makes the checks in
// initTestCase fail instead of throwing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const LatLon london{51.5074, -0.1278};
const QDateTime juneNoon(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);

} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drawsTheWorld();
    void hoverListsTheBroadcasts();
    void clickReportsTheEntries();
    void wheelZoomsAndDragPans();
    void newScheduleClearsTheSites();

private:
    void show(MapWindow& window);

    ScheduleTable m_table;
    SiteTable m_sites;
    // Kept optional so that a failed WorldMap::read can be checked in initTestCase; the tests
    // dereference it only after that check.
    std::optional<WorldMap> m_world;
    // A row index into m_table, set in initTestCase, or -1 until a matching row is found.
    int m_bbcWoofferton = -1;
};

void TestMapWindow::initTestCase()
{
    m_table = ScheduleParser::parseScheduleBytes(
        readFile(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv")));
    m_sites = SiteTable::read(
        QString::fromUtf8(readFile(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/sites.txt"))));
    m_world =
        WorldMap::read(readFile(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/world-110m.bin")));
    // Requiring more than 9000 rows catches an empty or cut-short parse. Every later test needs
    // all three loads to have worked.
    QVERIFY(m_table.size() > 9000 && !m_sites.isEmpty() && m_world);
    // The site is matched in two forms: "/G-w" in the site column alone, or ITU "G" with site "w".
    // The loop stops at the first match.
    for (int i = 0; i < m_table.size() && m_bbcWoofferton < 0; ++i) {
        if (m_table.siteArray.at(i) == QLatin1String("/G-w") ||
            (m_table.ituArray.at(i) == QLatin1String("G") &&
             m_table.siteArray.at(i) == QLatin1String("w")))
            m_bbcWoofferton = i;
    }
    QVERIFY(m_bbcWoofferton >= 0);
}

// Fixes everything a test draws: the size, every row listed, a set time and listener, and one
// selected entry. It then waits until the window is exposed, so grabs and hit tests see a painted
// view.
void TestMapWindow::show(MapWindow& window)
{
    window.resize(1000, 540);
    // Fills the list with the indices 0 … size−1, so every schedule row is listed.
    QList<int> all(m_table.size());
    std::iota(all.begin(), all.end(), 0);
    window.setListed(all);
    window.setNow(juneNoon, true);
    window.setListener(london);
    window.selectEntry(m_bbcWoofferton);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void TestMapWindow::drawsTheWorld()
{
    // The window holds pointers to the fixture's members. These outlive it because the window is
    // local to the test.
    MapWindow window(&m_table, &m_sites, &*m_world);
    show(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("Map"));
    const QImage image = window.grab().toImage();
    if (const QByteArray path = qgetenv("ORBELLE_MAP_PNG"); !path.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(path)));
    const Equirectangular& projection = window.projection();
    // Points go through the window's own projection, so the samples follow whatever view the
    // window chose.
    const auto colourAt = [&](double lat, double lon) {
        return image.pixelColor(projection.toScreen(lat, lon).toPoint());
    };
    // June, noon at Greenwich: the mid-Pacific is ocean at night, the Sahara land by day.
    const QColor pacific = colourAt(0, -150), sahara = colourAt(23, 10),
                 antarctic = colourAt(-80, 60);
    // Blue leads red but stays under 200, which is darker than ocean by day.
    QVERIFY2(pacific.blue() > pacific.red() && pacific.blue() < 200, qPrintable(pacific.name()));
    QVERIFY2(sahara.red() > 230 && sahara.green() > 230, qPrintable(sahara.name()));
    QVERIFY2(antarctic.red() < 230, qPrintable(antarctic.name())); // land, but in the polar night
    // The listener is drawn in blue at London.
    const QColor you = image.pixelColor(projection.toScreen(london).toPoint());
    QVERIFY2(you.blue() > 150 && you.red() < 100, qPrintable(you.name()));
    // With every row listed, more than 300 distinct sites get a screen point.
    QVERIFY(window.siteScreenPoints().size() > 300);
}

void TestMapWindow::hoverListsTheBroadcasts()
{
    MapWindow window(&m_table, &m_sites, &*m_world);
    show(window);
    const QPointF woofferton =
        window.projection().toScreen(*m_sites.position(QStringLiteral("G"), QStringLiteral("w")));
    // The marks near Woofferton may cover it; what is there is a site of the British Isles.
    const QString text = window.toolTipAt(woofferton);
    // Checks only the shape of the tooltip text, because a nearby mark may be the one under the
    // point.
    QVERIFY2(text.contains(QStringLiteral(" kHz  ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" km, ")), qPrintable(text));
    QVERIFY(window.toolTipAt(window.projection().toScreen(-50, -130)).isEmpty()); // South Pacific
}

void TestMapWindow::clickReportsTheEntries()
{
    MapWindow window(&m_table, &m_sites, &*m_world);
    window.resize(1000, 540);
    // Listing one row leaves exactly one site point, which is checked before clicking.
    window.setListed({m_bbcWoofferton});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&window, &MapWindow::entriesClicked);
    QCOMPARE(window.siteScreenPoints().size(), 1);
    const QPoint site = window.siteScreenPoints().first().toPoint();
    // A few pixels off the mark still counts as a hit; the click at (40, 40) away below hits
    // nothing, so the count stays at 1.
    QTest::mouseClick(&window, Qt::LeftButton, {}, site + QPoint(2, 1));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().value<QList<int>>(), QList<int>{m_bbcWoofferton});
    QTest::mouseClick(&window, Qt::LeftButton, {}, site + QPoint(40, 40));
    QCOMPARE(clicked.size(), 1);
}

void TestMapWindow::wheelZoomsAndDragPans()
{
    MapWindow window(&m_table, &m_sites, &*m_world);
    show(window);
    const QPointF cursor = window.projection().toScreen(london);
    QWheelEvent wheel(cursor, window.mapToGlobal(cursor), {}, QPoint(0, 360), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    // An angle delta of 360 is three steps of 120, and 1.953125 is 1.25 cubed.
    QVERIFY(std::abs(window.projection().zoom() - 1.953125) < 1e-9);
    const QPointF still = window.projection().toScreen(london);
    // The point under the cursor stays in place while zooming.
    QVERIFY(std::abs(still.x() - cursor.x()) < 1e-6 && std::abs(still.y() - cursor.y()) < 1e-6);
    const LatLon before = window.projection().centre();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(500, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(560, 320), window.mapToGlobal(QPointF(560, 320)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(560, 320));
    const LatLon after = window.projection().centre();
    // Dragging 60 px right and 20 px down moves the centre west and north.
    QVERIFY(after.lon < before.lon && after.lat > before.lat);
    // Only checks that painting at the panned, zoomed view works.
    window.grab(); // paints at the new view
}

void TestMapWindow::newScheduleClearsTheSites()
{
    MapWindow window(&m_table, &m_sites, &*m_world);
    show(window);
    ScheduleTable empty;
    window.setSchedule(&empty);
    QVERIFY(window.siteScreenPoints().isEmpty());
    // Indices that do not exist in the empty table still add no site points.
    window.setListed({0, 5, -1});
    QVERIFY(window.siteScreenPoints().isEmpty());
    window.grab();
}

QTEST_MAIN(TestMapWindow)
#include "tst_map_window.moc"

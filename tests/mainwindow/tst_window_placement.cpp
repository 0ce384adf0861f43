/*
 * Checks WindowPlacement against a fixed layout of two screens. restored() should keep a stored
 * rectangle that fits, move or resize one that does not, and give a null QRect when there is
 * nothing to place it on. centredOver() should centre a size over another rectangle and keep the
 * result on the screen.
 */
#include "mainwindow/WindowPlacement.h"

#include <QtTest>

// Where a window goes on the screens there are now.
class WindowPlacementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void restored_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        // A 1920 x 1050 primary screen (a panel below it) and a 1280 x 1024 one on its left.
        QTest::newRow("nothing stored") << QRect() << QRect();
        QTest::newRow("on the primary screen")
            << QRect(300, 200, 1000, 600) << QRect(300, 200, 1000, 600);
        QTest::newRow("on the left screen")
            << QRect(-1200, 80, 1100, 700) << QRect(-1200, 80, 1100, 700);
        // The right edge 1500 + 1000 = 2500 passes 1920, so x moves to 1920 − 1000 = 920 and the
        // size is kept.
        QTest::newRow("sticking out at the right")
            << QRect(1500, 200, 1000, 600) << QRect(920, 200, 1000, 600);
        // The bottom edge 900 + 600 = 1500 passes the work area's 1050, so y moves up to 1050 −
        // 600 = 450.
        QTest::newRow("below the panel")
            << QRect(100, 900, 1000, 600) << QRect(100, 450, 1000, 600);
        // Both sides shrink to the left screen's 1280 x 1024, with the corner at that screen's
        // origin.
        QTest::newRow("larger than its screen")
            << QRect(-1280, 0, 1600, 1200) << QRect(-1280, 0, 1280, 1024);
        // The size grows to the 800 x 400 minimum that restored() passes, and the corner stays
        // where it was.
        QTest::newRow("smaller than the minimum")
            << QRect(100, 100, 300, 200) << QRect(100, 100, 800, 400);
        // x 3000 lies on neither screen, so the window is centred on the primary: (1920 − 1000) /
        // 2 = 460 and (1050 − 600) / 2 = 225.
        QTest::newRow("on a screen that is gone")
            << QRect(3000, 100, 1000, 600) << QRect(460, 225, 1000, 600);
    }
    void restored()
    {
        QFETCH(QRect, stored);
        const QList<QRect> screens{QRect(0, 0, 1920, 1050), QRect(-1280, 0, 1280, 1024)};
        QTEST(WindowPlacement::restored(stored, screens, QSize(800, 400)), "expected");
    }

    void noScreenLeavesItToTheSystem()
    {
        QCOMPARE(WindowPlacement::restored(QRect(0, 0, 800, 500), {}, QSize(800, 400)), QRect());
    }

    void centredOver_data()
    {
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("expected");
        // The centre of 800 x 500 at (100, 100) is (500, 350), so a 700 x 400 window starts at
        // (150, 150).
        QTest::newRow("centred") << QRect(100, 100, 800, 500) << QRect(150, 150, 700, 400);
        // Centring gives (−250, 750); x is raised to 0 and y is lowered to 1050 − 400 = 650.
        QTest::newRow("kept on the screen")
            << QRect(-300, 700, 800, 500) << QRect(0, 650, 700, 400);
    }
    void centredOver()
    {
        QFETCH(QRect, over);
        QTEST(WindowPlacement::centredOver(over, QSize(700, 400), QRect(0, 0, 1920, 1050)),
              "expected");
    }
};

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "tst_window_placement.moc"

/*
 * Drives a shown TimelineWindow with real mouse and key events and checks its signals, selection,
 * layout, painting and export. Most tests share a window that init() builds over
 * timelineSchedule(), sized 900 by 500, with now set and entries 0 to 6 listed. cleanup() destroys
 * that window, so each test starts from a fresh one. Two tests instead build their own window over
 * the larger table parsed once from sked-a26.csv, so that scrolling and culling have many bars to
 * work on.
 */
#include "TimelineSchedule.h"
#include "timeline/TimelineView.h"
#include "timeline/TimelineWindow.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Builds a UTC instant on the given day of a fixed month, so a test can put now at a known minute
// of the day.
QDateTime utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), QTimeZone::utc());
}

// Parses the data file on the first call only and returns that same table on every later call;
// neither the open nor the parse is checked here.
const ScheduleTable& a26()
{
    static const ScheduleTable table = [] {
        QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
        file.open(QIODevice::ReadOnly);
        return ScheduleParser::parseScheduleBytes(file.readAll());
    }();
    return table;
}

// Returns the indices 0 to size-1, for example {0, 1, 2} for a three-row table, so that every
// entry is listed.
QList<int> allEntries(const ScheduleTable& table)
{
    QList<int> entries(table.size());
    std::iota(entries.begin(), entries.end(), 0);
    return entries;
}

} // namespace

class TimelineWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void clickSelectsDoubleClickTunes();
    void keys_data();
    void keys();
    void selectEntryScrollsIntoSight();
    void followsTheList();
    void nowLineAndCulling();
    void stationMode();
    void exportFiles();

private:
    // Gives the viewport point at the middle of the entry's first laid-out bar; the entry must
    // have at least one bar, because first() is called without a check.
    QPoint centreOf(int entry) const
    {
        return m_window->view()
            ->barRect(m_window->view()->layout().barsOf(entry).first())
            .center()
            .toPoint();
    }

    // Each test object owns its table and the window is given only its address, so the table must
    // outlive m_window.
    ScheduleTable m_table = timelineSchedule();
    std::unique_ptr<TimelineWindow> m_window;
};

void TimelineWindowTest::init()
{
    m_window = std::make_unique<TimelineWindow>(&m_table);
    m_window->resize(900, 500);
    m_window->setNow(utc(10, 6, 30));
    m_window->setListed({0, 1, 2, 3, 4, 5, 6});
    m_window->show();
    // Waits until the window is exposed, so that the geometry and bar rectangles are real before
    // any event is sent.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TimelineWindowTest::cleanup()
{
    m_window.reset();
}

void TimelineWindowTest::clickSelectsDoubleClickTunes()
{
    QSignalSpy selected(m_window.get(), &TimelineWindow::entrySelected);
    QSignalSpy activated(m_window.get(), &TimelineWindow::entryActivated);
    QWidget* viewport = m_window->view()->viewport();
    // A single click on entry 1's bar selects it and emits entrySelected once, with the index, but
    // does not activate it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(1));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toInt(), 1);
    QCOMPARE(activated.size(), 0);
    // A double click on entry 6 both activates and selects it; by the checks further down, it adds
    // one more entrySelected, which makes two.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(6));
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toInt(), 6);
    QCOMPARE(m_window->selectedEntry(), 6);
    // Between bars: nothing.
    const QPoint gap =
        centreOf(6) -
        QPoint(int(m_window->view()->barRect(m_window->view()->layout().barsOf(6).first()).width()),
               0);
    // This point is one bar width to the left of entry 6's centre, so it falls between bars:
    // entrySelected stays at the two it had and the selection stays on 6.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, gap);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(m_window->selectedEntry(), 6);
}

void TimelineWindowTest::keys_data()
{
    // Each row starts from a selected entry (-1 for none), presses its keys, and expects the final
    // selection and how many entrySelected signals were sent.
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("reports");
    // 9410 kHz: row one 0600-0700 (0), 0700-0730 (2), 1200-1300 (6); row two 0630-0800 (1).
    using K = QList<int>;
    // From entry 0, Right moves to the next bar in the same row, entry 2; a second Right moves on
    // to entry 6.
    QTest::newRow("right") << 0 << K{Qt::Key_Right} << 2 << 1;
    QTest::newRow("right twice") << 0 << K{Qt::Key_Right, Qt::Key_Right} << 6 << 2;
    // Left at the start of a row keeps the selection and emits nothing.
    QTest::newRow("left at the row's start") << 0 << K{Qt::Key_Left} << 0 << 0;
    QTest::newRow("down to the overlapping bar") << 0 << K{Qt::Key_Down} << 1 << 1;
    QTest::newRow("down and up") << 2 << K{Qt::Key_Down, Qt::Key_Up} << 2 << 2;
    // Up from entry 0 leaves the 9410 kHz rows for the lane above and lands on entry 4.
    QTest::newRow("up into the lane above") << 0 << K{Qt::Key_Up} << 4 << 1;
    // With nothing selected, a Right press selects entry 3.
    QTest::newRow("nothing selected") << -1 << K{Qt::Key_Right} << 3 << 1;
}

void TimelineWindowTest::keys()
{
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, selected);
    QFETCH(int, reports);
    // selectEntry() emits no entrySelected (selectEntryScrollsIntoSight checks this), and the spy
    // is only made after it, so only key presses are counted.
    m_window->selectEntry(from);
    QSignalSpy spy(m_window.get(), &TimelineWindow::entrySelected);
    QSignalSpy activated(m_window.get(), &TimelineWindow::entryActivated);
    for (const int key : keys)
        QTest::keyClick(m_window->view(), Qt::Key(key));
    QCOMPARE(m_window->selectedEntry(), selected);
    QCOMPARE(spy.size(), reports);
    // Return activates whatever entry the keys left selected, and does so exactly once.
    QTest::keyClick(m_window->view(), Qt::Key_Return);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toInt(), selected);
}

void TimelineWindowTest::selectEntryScrollsIntoSight()
{
    TimelineWindow window(&a26());
    window.resize(700, 400);
    window.setListed(allEntries(a26()));
    window.show();
    TimelineView* view = window.view();
    // Narrows the axis to a 60-minute span, so most bars lie outside the view and selecting one
    // has to scroll; axisChanged() is then called on the view.
    view->axis().setSpan(60, 0);
    view->axisChanged();
    QSignalSpy spy(&window, &TimelineWindow::entrySelected);
    const QRect area = view->painter().barsArea(view->viewport()->size());
    // Tries the last, the middle and the first entry in turn, so the view has to scroll both ways.
    for (const int entry : {a26().size() - 1, a26().size() / 2, 0}) {
        window.selectEntry(entry);
        QCOMPARE(window.selectedEntry(), entry);
        // A bar longer than the hour in sight shows a part of itself.
        QVERIFY2(area.intersects(view->barRect(view->selectedBar()).toAlignedRect()),
                 qPrintable(QString::number(entry)));
    }
    // None of the three selectEntry() calls emitted entrySelected.
    QCOMPARE(spy.size(), 0);
}

void TimelineWindowTest::followsTheList()
{
    const TimelineLayout& layout = m_window->view()->layout();
    // Entry 3 is selected and then dropped from the list, so the selection falls back to -1.
    m_window->selectEntry(3);
    m_window->setListed({0, 1, 2});
    QCOMPARE(layout.laneCount(), 1);
    QCOMPARE(m_window->selectedEntry(), -1);
    // Listing entries 3 to 5 makes three lanes, and the first lane is at 6000.
    m_window->setListed({3, 4, 5});
    QCOMPARE(layout.laneCount(), 3);
    QCOMPARE(layout.laneFrequency(0), 6000.0);
    // An empty list leaves no bars at all.
    m_window->setListed({});
    QCOMPARE(layout.barCount(), 0);
}

void TimelineWindowTest::nowLineAndCulling()
{
    TimelineWindow window(&a26());
    window.resize(800, 500);
    window.setNow(utc(10, 6, 30));
    window.setListed(allEntries(a26()));
    TimelineView* view = window.view();
    const QSize size(800, 400);
    const QRect area = view->painter().barsArea(size);
    // Paints the whole view into an image of the given size, then returns the bar count that
    // paintPicture reports and the colour one pixel above the bottom of the bars area, at the x of
    // the given minute.
    const auto nowPixel = [&](int minute) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        const int drawn = view->paintPicture(painter, size);
        painter.end();
        const int x = area.left() + int(std::lround(view->axis().x(minute, area.width())));
        return std::pair{drawn, image.pixelColor(x, area.bottom() - 1)};
    };
    const QColor now(0xEE, 0x33, 0x77);
    // Checks a full-day span and a one-hour span, each starting at minute 360 with the view
    // scrolled halfway down.
    for (const double span : {1440.0, 60.0}) {
        view->axis().setSpan(span, 400);
        view->axis().setFirst(360);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
        // The bars painted are the ones in sight, counted here over every bar.
        const TimelineLayout& layout = view->layout();
        const int rowHeight = view->painter().rowHeight();
        // The rows in sight come from the scroll offset; for example, with rowHeight 20, scrollY
        // 400 and an area 100 high, rows 20 to 24 are in sight.
        const int firstRow = view->scrollY() / rowHeight;
        const int lastRow = (view->scrollY() + area.height() - 1) / rowHeight;
        int inSight = 0;
        for (int b = 0; b < layout.barCount(); ++b) {
            const TimelineBar& bar = layout.bar(b);
            // A bar counts when its row is in sight and it overlaps the open interval between the
            // axis's first and last minute.
            inSight += bar.row >= firstRow && bar.row <= lastRow && bar.to > view->axis().first() &&
                       bar.from < view->axis().last();
        }
        // Now at 06:30 is minute 390, and the colour of the now line must show there.
        const auto [drawn, pixel] = nowPixel(390);
        QCOMPARE(drawn, inSight);
        // Culling must leave fewer than one in twenty of all bars painted.
        QVERIFY(drawn < layout.barCount() / 20);
        QCOMPARE(pixel, now);
    }
    // Moving now to 06:50, which is minute 410, takes the line off minute 390 and puts it at 410.
    window.setNow(utc(10, 6, 50));
    QVERIFY(nowPixel(390).second != now);
    QCOMPARE(nowPixel(410).second, now);
}

void TimelineWindowTest::stationMode()
{
    // Station mode shows entries 0, 2 and 6 in place of the listed ones and keeps entry 0
    // selected; turning it off brings back the list {0, 4}.
    m_window->setListed({0, 4});
    m_window->selectEntry(0);
    m_window->setStationMode(true);
    QCOMPARE(m_window->view()->entries(), (QList<int>{0, 2, 6}));
    QCOMPARE(m_window->selectedEntry(), 0);
    m_window->setStationMode(false);
    QCOMPARE(m_window->view()->entries(), (QList<int>{0, 4}));
}

void TimelineWindowTest::exportFiles()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("t.png"));
    // The exported PNG must be at least as wide as the viewport.
    QVERIFY(m_window->exportTo(png, TimelineWindow::Format::Png).written);
    QImage image(png);
    QVERIFY(image.width() >= m_window->view()->viewport()->width());
    const QString svg = dir.filePath(QStringLiteral("t.svg"));
    QVERIFY(m_window->exportTo(svg, TimelineWindow::Format::Svg).written);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    // The SVG file must hold SVG markup and contain the text RFI.
    QVERIFY(drawing.contains("<svg"));
    QVERIFY(drawing.contains("RFI"));

    // Through the tool bar, to a FIFO: refused, and said.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Makes a FIFO in the temporary directory, and that must succeed.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList messages;
    // The message hook and the save-file hook stand in for dialogs: messages are collected in a
    // list, and the chooser always returns the FIFO's path.
    m_window->setShowMessage([&](const QString& text) { messages << text; });
    m_window->setSaveFileChooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return fifo; });
    QAction* exportSvg = nullptr;
    // Looks for the tool bar action whose text starts with Export SVG; if more than one matches,
    // the last one wins.
    for (QAction* action : m_window->findChild<QToolBar*>()->actions())
        if (action->text().startsWith(QStringLiteral("Export SVG")))
            exportSvg = action;
    QVERIFY(exportSvg);
    exportSvg->trigger();
    // Exactly one message comes back, and it names the path that could not be written.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Could not write ") + fifo),
             qPrintable(messages.first()));
}

QTEST_MAIN(TimelineWindowTest)
#include "tst_timeline_window.moc"

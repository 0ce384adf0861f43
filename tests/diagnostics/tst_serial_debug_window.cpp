/*
 * Exercises the Serial Debug window through an App built fresh for each test. It covers opening
 * from the menu, how plain lines and coloured runs land in the text area, clearing, closing, and
 * the caps on text length and line count under heavy traffic. Traffic goes in through the App's
 * SerialDebugString and SerialDebugStringColor and is laid out later, on a pass of the event loop
 * or an explicit flush. For that reason tests flush or spin events before reading the text back.
 * The helpers read the document as runs of text and colour.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "diagnostics/SerialDebugWindow.h"
#include "tests/support/TestPlatform.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// Red marks sent bytes and blue received ones, as the legend test below checks against the two
// labels.
const QColor red(0xFF, 0x00, 0x00);
const QColor blue(0x00, 0x00, 0xFF);

// One fragment of a line; when coloured is false the fragment carries no foreground brush and
// color holds nothing meaningful.
struct Run {
    QString text;
    bool coloured;
    QColor color;
};

// The runs of one line of the text area, as the user sees them.
QList<Run> runsOf(const QTextBlock& block)
{
    // QTextDocument merges neighbouring text of the same format into one fragment, so each run
    // here is a stretch of one colour rather than one append.
    QList<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        runs.append({fragment.text(), format.hasProperty(QTextFormat::ForegroundBrush),
                     format.foreground().color()});
    }
    return runs;
}

qsizetype textLength(const SerialDebugWindow* window)
{
    // characterCount counts the final paragraph separator, so an empty document gives 0 here.
    return window->TextArea1()->document()->characterCount() - 1;
}

int lineCount(const SerialDebugWindow* window)
{
    // An empty document still has one block, so this never returns less than 1.
    return window->TextArea1()->document()->blockCount();
}

// The whole text area as the user sees it: every line's runs with their colours.
QString shownText(const SerialDebugWindow* window)
{
    // Each run becomes its colour name (QColor::name gives lowercase hex such as "#ff0000") or
    // "plain", then its text in brackets; every line ends with '\n', so a split leaves a trailing
    // empty string.
    QString shown;
    for (QTextBlock block = window->TextArea1()->document()->begin(); block.isValid();
         block = block.next()) {
        for (const Run& run : runsOf(block))
            shown += (run.coloured ? run.color.name() : QStringLiteral("plain")) + u'[' + run.text +
                     u']';
        shown += u'\n';
    }
    return shown;
}

} // namespace

class SerialDebugWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensAsDesigned();
    void runsKeepTheirColoursOnOneLine();
    void clearFromEitherItem_data();
    void clearFromEitherItem();
    void closedWindowReceivesNothing();
    void textStaysCappedUnderTraffic_data();
    void textStaysCappedUnderTraffic();
    void appendsOfOnePassArriveTogether();
    void lineEndFloodStaysBounded_data();
    void lineEndFloodStaysBounded();
    void oneFlushShowsWhatFlushingEachAppendShows();
    void legendNamesTheColoursAndTheTextIsReadOnly();

private:
    // Opens through the menu item as a user would, then asks the App for the window it now holds;
    // activating it lets tests that use the Edit menu find the window active.
    SerialDebugWindow* openWindow();

    // Both are rebuilt in init for every test, so no window or text carries over between tests.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
};

void SerialDebugWindowTest::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_app = std::make_unique<App>(m_platform->services());
}

void SerialDebugWindowTest::cleanup()
{
    // The App goes first so it never outlives the platform services it was built with.
    m_app.reset();
    m_platform.reset();
}

SerialDebugWindow* SerialDebugWindowTest::openWindow()
{
    // openSerialDebugWindow returns null while no window is open, so a failed open shows up as a
    // null result.
    m_app->menus().item(QStringLiteral("SerialDebugWindowItem"))->trigger();
    SerialDebugWindow* window = m_app->openSerialDebugWindow();
    if (window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    return window;
}

void SerialDebugWindowTest::opensAsDesigned()
{
    QVERIFY(!m_app->serialDebugOpen);
    SerialDebugWindow* window = openWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(m_app->serialDebugOpen);
    QCOMPARE(window->windowTitle(), QStringLiteral("Serial Debug"));
    QCOMPARE(window->size(), QSize(600, 400));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QCOMPARE(window->maximumSize(), QSize(32000, 32000));

    QTextEdit* text = window->TextArea1();
    QCOMPARE(window->centralWidget(), text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(text->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QVERIFY(text->toPlainText().isEmpty());

    // Choosing the command again brings the same window forward.
    QCOMPARE(openWindow(), window);
    QVERIFY(m_app->serialDebugOpen);
}

void SerialDebugWindowTest::runsKeepTheirColoursOnOneLine()
{
    SerialDebugWindow* window = openWindow();
    QTextEdit* text = window->TextArea1();
    // The user's insertion point is not where traffic goes.
    text->setPlainText(QStringLiteral("note"));
    QTextCursor userCursor = text->textCursor();
    userCursor.setPosition(0);
    text->setTextCursor(userCursor);

    m_app->SerialDebugString(QStringLiteral(" -- open"));
    m_app->SerialDebugStringColor(red, QStringLiteral("FE FE 04 E0 03 FD "));
    m_app->SerialDebugStringColor(blue, QString()); // a read that brought nothing
    m_app->SerialDebugStringColor(blue, QStringLiteral("FE FE E0 04 03 00 50 10 07 00 FD "));
    m_app->SerialDebugStringColor(red, QStringLiteral("FE FE 04 E0 03 FD "));
    m_app->SerialDebugString(QStringLiteral("port closed"));
    m_app->SerialDebugStringColor(blue, QStringLiteral("FD "));
    window->flush();

    QCOMPARE(text->toPlainText(),
             QStringLiteral("note -- open\n"
                            "FE FE 04 E0 03 FD FE FE E0 04 03 00 50 10 07 00 FD "
                            "FE FE 04 E0 03 FD port closed\n"
                            "FD "));
    const QTextDocument* document = text->document();
    QCOMPARE(document->blockCount(), 3);

    const QList<Run> line = runsOf(document->findBlockByNumber(1));
    QCOMPARE(line.size(), 4);
    QCOMPARE(line[0].text, QStringLiteral("FE FE 04 E0 03 FD "));
    QVERIFY(line[0].coloured);
    QCOMPARE(line[0].color, red);
    QCOMPARE(line[1].text, QStringLiteral("FE FE E0 04 03 00 50 10 07 00 FD "));
    QVERIFY(line[1].coloured);
    QCOMPARE(line[1].color, blue);
    QCOMPARE(line[2].color, red);
    QCOMPARE(line[3].text, QStringLiteral("port closed"));
    QVERIFY(!line[3].coloured); // the text area's own colour
    const QList<Run> last = runsOf(document->findBlockByNumber(2));
    QCOMPARE(last.size(), 1);
    QCOMPARE(last[0].color, blue);

    QCOMPARE(text->textCursor().position(), 0);
}

void SerialDebugWindowTest::clearFromEitherItem_data()
{
    // The value indexes the two actions registered under "EditClear", so both paths are tested.
    QTest::addColumn<int>("item");
    QTest::newRow("&Delete") << 0;
    QTest::newRow("Clear") << 1;
}

void SerialDebugWindowTest::clearFromEitherItem()
{
    QFETCH(int, item);
    SerialDebugWindow* window = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QList<QAction*> items = m_app->menus().items(QStringLiteral("EditClear"));
    QCOMPARE(items.size(), 2);

    m_app->SerialDebugStringColor(red, QStringLiteral("FE FE 04 E0 05 FD "));
    m_app->SerialDebugString(QStringLiteral("sent"));
    QVERIFY(m_app->menus().trigger(items[item]));
    QVERIFY(window->TextArea1()->toPlainText().isEmpty());
    // Undo stays off after a clear, so the cleared log cannot be brought back.
    QVERIFY(!window->TextArea1()->document()->isUndoRedoEnabled());

    // The next traffic starts at the top of the empty text.
    m_app->SerialDebugStringColor(blue, QStringLiteral("FB "));
    window->flush();
    QCOMPARE(window->TextArea1()->toPlainText(), QStringLiteral("FB "));
    // A single block shows the clear left no empty line ahead of the new traffic.
    QCOMPARE(window->TextArea1()->document()->blockCount(), 1);
}

void SerialDebugWindowTest::closedWindowReceivesNothing()
{
    SerialDebugWindow* window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    m_app->SerialDebugString(QStringLiteral("before closing"));
    // The window deletes itself some time after closing; the QPointer turns null when it does,
    // which QTRY_VERIFY waits for.
    QPointer<SerialDebugWindow> closing(window);
    QVERIFY(window->close());
    QVERIFY(!m_app->serialDebugOpen);
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!m_app->openSerialDebugWindow());

    // Callers test the flag; traffic passed anyway goes nowhere and harms nothing.
    m_app->SerialDebugString(QStringLiteral("after closing"));
    m_app->SerialDebugStringColor(red, QStringLiteral("FE "));

    SerialDebugWindow* reopened = openWindow();
    QVERIFY(m_app->serialDebugOpen);
    QVERIFY(reopened->TextArea1()->toPlainText().isEmpty());
    m_app->SerialDebugStringColor(red, QStringLiteral("FE "));
    reopened->flush();
    QCOMPARE(reopened->TextArea1()->toPlainText(), QStringLiteral("FE "));
}

void SerialDebugWindowTest::textStaysCappedUnderTraffic_data()
{
    QTest::addColumn<int>("runLength");
    QTest::addColumn<bool>("asLines");
    // Icom traffic: runs only, never an end of line.
    QTest::newRow("runs") << 900 << false;
    QTest::newRow("lines") << 1000 << true;
    QTest::newRow("runs longer than a line") << 64 * 1024 + 17 << false;
    QTest::newRow("runs longer than the text") << 3 * 1024 * 1024 + 5 << false;
}

void SerialDebugWindowTest::textStaysCappedUnderTraffic()
{
    QFETCH(int, runLength);
    QFETCH(bool, asLines);
    SerialDebugWindow* window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QTextDocument* document = window->TextArea1()->document();

    // Five MiB of traffic in all, enough to pass the text cap many times over.
    constexpr qsizetype traffic = 5 * 1024 * 1024;
    qsizetype sent = 0;
    int n = 0;
    QString last;
    while (sent < traffic) {
        // Hexadecimal pairs as the callers show bytes, each piece tagged with its number.
        const QString tag = QStringLiteral("<%1> ").arg(n);
        last = tag + QStringLiteral("%1 ").arg(n % 256, 2, 16, QChar(u'0')).repeated(runLength / 3);
        last.truncate(runLength);
        if (asLines)
            m_app->SerialDebugString(last);
        else
            m_app->SerialDebugStringColor(n % 2 ? blue : red, last);
        // A line sent with SerialDebugString also costs its line end.
        sent += last.size() + (asLines ? 1 : 0);
        ++n;
        // The cap is checked after every append, before any flush, so it holds for text still
        // waiting to be laid out as well.
        QVERIFY2(textLength(window) <= SerialDebugWindow::maximumTextLength,
                 qPrintable(QString::number(textLength(window))));
        // Every 500 appends the event loop gets a pass so deferred layout can run mid-stream.
        if (n % 500 == 0)
            QCoreApplication::processEvents();
    }
    window->flush();

    const QString text = window->TextArea1()->toPlainText();
    QVERIFY(text.size() <= SerialDebugWindow::maximumTextLength);
    // Not emptied: only the oldest part went.
    QVERIFY(text.size() >= SerialDebugWindow::trimmedTextLength - runLength);
    // "<0>" cannot match a later tag such as "<10>", because the '<' sits right before the digits.
    QVERIFY(!text.contains(QStringLiteral("<0>")));
    if (asLines) {
        QVERIFY(text.endsWith(last + u'\n'));
    } else {
        // Runs carry no line ends; the window breaks them into lines short enough to lay out.
        const QString runs = QString(text).remove(u'\n');
        QVERIFY(runs.endsWith(last.right(runs.size())));
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= 2 * SerialDebugWindow::maximumRunLineLength + 1);
    }

    // The newest run kept its colour through the trimming.
    if (!asLines) {
        QTextBlock block = document->lastBlock();
        const QList<Run> runs = runsOf(block);
        QVERIFY(!runs.isEmpty());
        // Runs alternate red and blue by parity of n, and the last one sent had number n - 1.
        QCOMPARE(runs.last().color, (n - 1) % 2 ? blue : red);
    }
    // The view follows the end of the text.
    QScrollBar* bar = window->TextArea1()->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
}

void SerialDebugWindowTest::appendsOfOnePassArriveTogether()
{
    SerialDebugWindow* window = openWindow();
    QTextEdit* text = window->TextArea1();
    m_app->SerialDebugStringColor(red, QStringLiteral("FE FE 04 E0 03 FD "));
    m_app->SerialDebugString(QStringLiteral("open"));
    m_app->SerialDebugStringColor(blue, QStringLiteral("FB "));
    // Nothing is laid out while the pass that brought the traffic runs...
    QVERIFY(text->toPlainText().isEmpty());
    // ...and all of it once the event loop goes round.
    QTRY_COMPARE(text->toPlainText(), QStringLiteral("FE FE 04 E0 03 FD open\nFB "));
    QCOMPARE(runsOf(text->document()->lastBlock()).constFirst().color, blue);
}

void SerialDebugWindowTest::lineEndFloodStaysBounded_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("readSize"); // line ends per read, one read per pass of the event loop
    QTest::addColumn<bool>("inHex");   // what is not a line end around them, as hex pairs
    // Three times the line cap, so every row floods well past it.
    const int many = 3 * SerialDebugWindow::maximumLineCount;
    QTest::newRow("LF, one read") << "\n" << 30 * many << 30 * many << false;
    QTest::newRow("CR, one read") << "\r" << 30 * many << 30 * many << false;
    QTest::newRow("CR LF, one read") << "\r\n" << 10 * many << 10 * many << false;
    QTest::newRow("LF, reads of 10,000") << "\n" << many << 10000 << false;
    // A read ending between CR and LF: each counts as a line end of its own.
    QTest::newRow("CR LF, reads of 999") << "\r\n" << many << 999 << false;
    QTest::newRow("LF between hex pairs, reads of 300") << "\n" << many << 300 << true;
}

void SerialDebugWindowTest::lineEndFloodStaysBounded()
{
    QFETCH(QString, lineEnd);
    QFETCH(int, count);
    QFETCH(int, readSize);
    QFETCH(bool, inHex);
    SerialDebugWindow* window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // "<before>" is laid out first so that its absence later proves the oldest lines were cut.
    m_app->SerialDebugString(QStringLiteral("<before>"));
    QCoreApplication::processEvents();

    const QString flood =
        inHex ? (QStringLiteral("0A ") + lineEnd).repeated(count) : lineEnd.repeated(count);
    // step is readSize line ends in characters: one per "\n", two per "\r\n" and four per "0A \n",
    // so "LF between hex pairs, reads of 300" sends 1,200 characters a read.
    const qsizetype step = qsizetype(readSize) * (flood.size() / count);
    for (qsizetype at = 0; at < flood.size(); at += step) {
        // mid clips the final read to what is left of the flood.
        m_app->SerialDebugStringColor(blue, flood.mid(at, step));
        QCoreApplication::processEvents();
        // Both caps must hold after every pass, not only at the end.
        QVERIFY2(lineCount(window) <= SerialDebugWindow::maximumLineCount,
                 qPrintable(QString::number(lineCount(window))));
        QVERIFY(textLength(window) <= SerialDebugWindow::maximumTextLength);
    }
    m_app->SerialDebugStringColor(red, QStringLiteral("<after>"));
    window->flush();

    // The newest lines stay, as many as the window keeps after a cut; the oldest went.
    QVERIFY(lineCount(window) >= SerialDebugWindow::trimmedLineCount);
    QVERIFY(lineCount(window) <= SerialDebugWindow::maximumLineCount);
    const QString text = window->TextArea1()->toPlainText();
    QVERIFY(!text.contains(QStringLiteral("<before>")));
    // The flood ends in a line end, so "<after>" sits alone on the last line.
    QVERIFY(text.endsWith(QStringLiteral("\n<after>")));
    if (inHex)
        QVERIFY(text.contains(QStringLiteral("0A \n0A \n")));
    const QList<Run> last = runsOf(window->TextArea1()->document()->lastBlock());
    QCOMPARE(last.size(), 1);
    QCOMPARE(last[0].color, red);

    // Clear leaves the bound in place for the next flood.
    QVERIFY(window->_EditClear_Action());
    // The same flood after a clear must be trimmed just as the first was.
    m_app->SerialDebugStringColor(blue, QString(3 * SerialDebugWindow::maximumLineCount, u'\n'));
    window->flush();
    QVERIFY(lineCount(window) >= SerialDebugWindow::trimmedLineCount);
    QVERIFY(lineCount(window) <= SerialDebugWindow::maximumLineCount);
}

void SerialDebugWindowTest::oneFlushShowsWhatFlushingEachAppendShows()
{
    SerialDebugWindow* window = openWindow();
    // Generic traffic as the callers pass it: lines of their own, runs with line ends of every
    // kind, runs without; more lines than the window keeps, every one of them numbered.
    const auto traffic = [this](const std::function<void()>& afterEach) {
        // The loop sends half again as many pieces as the window keeps lines; case 2 ends in CR
        // LF, case 3 in two CRs and case 4 starts with an LF, so every kind of line end appears.
        for (int n = 0; n < 3 * SerialDebugWindow::maximumLineCount / 2; ++n) {
            const QString number = QString::number(n);
            switch (n % 5) {
            case 0:
                m_app->SerialDebugString(QStringLiteral("line ") + number);
                break;
            case 1:
                m_app->SerialDebugStringColor(red, QStringLiteral("FA") + number + u';');
                break;
            case 2:
                m_app->SerialDebugStringColor(blue, QStringLiteral("FA%1;\r\n").arg(number));
                break;
            case 3:
                m_app->SerialDebugStringColor(blue, number + QStringLiteral("\r\r"));
                break;
            case 4:
                m_app->SerialDebugStringColor(red, QStringLiteral("IF;\n") + number);
                break;
            }
            afterEach();
        }
    };

    int appends = 0;
    // Flushing after every third append lets trimming run at points of its own.
    traffic([&] {
        if (++appends % 3 == 0)
            window->flush();
    });
    window->flush();
    QVERIFY(lineCount(window) >= SerialDebugWindow::trimmedLineCount);
    QVERIFY(lineCount(window) <= SerialDebugWindow::maximumLineCount);
    // The cuts fall at other lines; the lines that both keep are the same.
    const QStringList eachFlushed = shownText(window).split(u'\n');

    QVERIFY(window->_EditClear_Action());
    traffic([] {});
    window->flush();
    QVERIFY(lineCount(window) >= SerialDebugWindow::trimmedLineCount);
    QVERIFY(lineCount(window) <= SerialDebugWindow::maximumLineCount);
    const QStringList oneFlush = shownText(window).split(u'\n');
    // Both lists end in the empty string left by shownText's final line end, so the compared
    // slices line up.
    QCOMPARE(oneFlush.last(SerialDebugWindow::trimmedLineCount),
             eachFlushed.last(SerialDebugWindow::trimmedLineCount));
    // The newest line is the last run's, in its colour (each line of shownText ends a line).
    const int last = 3 * SerialDebugWindow::maximumLineCount / 2 - 1;
    QCOMPARE(last % 5, 4);
    // size() - 2 skips the trailing empty string from the split.
    QCOMPARE(oneFlush.at(oneFlush.size() - 2), QStringLiteral("#ff0000[%1]").arg(last));
}

void SerialDebugWindowTest::legendNamesTheColoursAndTheTextIsReadOnly()
{
    SerialDebugWindow* window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextEdit* text = window->TextArea1();

    const QList<std::tuple<QLabel*, QString, QColor>> legend = {
        {window->LegendSent(), QStringLiteral("Sent"), red},
        {window->LegendReceived(), QStringLiteral("Received"), blue},
    };
    for (const auto& [label, name, color] : legend) {
        QVERIFY(label);
        QCOMPARE(label->text(), name);
        QCOMPARE(label->palette().color(QPalette::WindowText), color);
        QVERIFY(label->isVisible());
        // One line under the text, within the window.
        const QRect area =
            label->geometry().translated(label->parentWidget()->mapTo(window, QPoint()));
        QVERIFY(area.top() >= text->geometry().bottom());
        QVERIFY(window->rect().contains(area));
    }
    QCOMPARE(window->LegendSent()->y(), window->LegendReceived()->y());
    QVERIFY(window->LegendSent()->x() < window->LegendReceived()->x());

    // The user may select and copy but not change the log.
    m_app->SerialDebugStringColor(blue, QStringLiteral("FB "));
    window->flush();
    text->setFocus();
    // Typing, backspace and delete all leave the text as it was.
    QTest::keyClicks(text, QStringLiteral("typed"));
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Delete);
    QCOMPARE(text->toPlainText(), QStringLiteral("FB "));
    QVERIFY(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

QTEST_MAIN(SerialDebugWindowTest)
#include "tst_serial_debug_window.moc"

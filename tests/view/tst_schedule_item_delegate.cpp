/*
 * Checks that ScheduleItemDelegate paints cells pixel for pixel like QStyledItemDelegate, and that
 * it paints directly only cells that hold plain text. For each data row, the main test builds a
 * 3×3 model with fill and a TableView whose palette comes from paletteByGroup, then applies the
 * Setting bits. It grabs the view with the stock delegate, swaps in ScheduleItemDelegate, checks
 * with paintsDirectly that it takes each row's first cell, and compares a second grab against the
 * first. A second test does the same swap on a ScheduleListView filled from parsed schedule lines.
 * A third test checks that cells with an extra role, right-to-left layout, word wrap, a newline or
 * a tab are refused.
 */
#include "schedule/ScheduleParser.h"
#include "view/ScheduleItemDelegate.h"
#include "view/ScheduleListModel.h"
#include "view/ScheduleListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

namespace {

// Each value is its own power of two, so data rows OR them into the int column "settings" and the
// test picks each one out with &.
enum Setting {
    Selected = 1,     // the second row is selected
    Focused = 2,      // the view has the focus, its current cell in the second row
    Inactive = 4,     // another window is the active one
    Disabled = 8,     // the view is disabled
    Alternating = 16, // alternating row colours
};

// A table view whose cells' options the test can ask for.
class TableView : public QTableView
{
public:
    // Builds the option a delegate is judged on: initViewItemOption takes style, palette, font and
    // state from the view, and visualRect adds the cell's rectangle, so paintsDirectly sees what
    // painting would.
    QStyleOptionViewItem cellOption(const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return option;
    }
};

// Three rows of three cells, every cell the same text; the middle row bold when asked.
void fill(QStandardItemModel& model, const QString& text, bool bold)
{
    model.setRowCount(3);
    model.setColumnCount(3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // setItem hands each item to the model, which owns and deletes it.
            auto* item = new QStandardItem(text);
            if (bold && row == 1) {
                // Only the bold bit is set on a default font, so the other font properties still
                // come from the view.
                QFont font;
                font.setBold(true);
                item->setFont(font);
            }
            model.setItem(row, column, item);
        }
    }
}

// The style's palette with colours of its own for each group of the text and selection roles, so
// that a colour taken from the wrong group shows.
QPalette paletteByGroup(const QStyle& style)
{
    QPalette palette = style.standardPalette();
    // Colours differ per group: g = 0 gives Text (0,0,0) and Highlight (0,60,160), while g = 2
    // gives Text (80,0,0) and Highlight (0,180,160).
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};
    for (int g = 0; g < 3; ++g) {
        palette.setColor(groups[g], QPalette::Text, QColor(40 * g, 0, 0));
        palette.setColor(groups[g], QPalette::HighlightedText, QColor(255, 255, 100 + 40 * g));
        palette.setColor(groups[g], QPalette::Highlight, QColor(0, 60 + 60 * g, 160));
    }
    return palette;
}

} // namespace

class ScheduleItemDelegateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paintsAsTheStyledDelegate_data();
    void paintsAsTheStyledDelegate();
    void theListPaintsAsWithTheStyledDelegate();
    void leavesCellsThatAreNotPlainText_data();
    void leavesCellsThatAreNotPlainText();
};

void ScheduleItemDelegateTest::paintsAsTheStyledDelegate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("settings");
    // The first column's width, the rows' height (0: the view's own).
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("style");

    // Every row uses Fusion except the last, so the comparison also runs under a second style.
    const QString station = QStringLiteral("Radio Station");
    const QString fusion = QStringLiteral("Fusion");
    QTest::newRow("plain") << station << false << 0 << 120 << 0 << fusion;
    QTest::newRow("bold") << station << true << 0 << 120 << 0 << fusion;
    QTest::newRow("selected, window active")
        << station << true << int(Selected) << 120 << 0 << fusion;
    QTest::newRow("selected, window inactive")
        << station << true << (Selected | Inactive) << 120 << 0 << fusion;
    QTest::newRow("current cell focused") << station << false << int(Focused) << 120 << 0 << fusion;
    QTest::newRow("current cell focused, selected")
        << station << true << (Focused | Selected) << 120 << 0 << fusion;
    QTest::newRow("elided") << QStringLiteral("Voice of the Long Station Names") << true << 0 << 70
                            << 0 << fusion;
    QTest::newRow("elided, selected") << QStringLiteral("Voice of the Long Station Names") << true
                                      << int(Selected) << 61 << 0 << fusion;
    QTest::newRow("narrow column, the text fits")
        << QStringLiteral("9410") << false << 0 << 36 << 0 << fusion;
    QTest::newRow("narrower than the margins")
        << QStringLiteral("9410") << false << 0 << 4 << 0 << fusion;
    QTest::newRow("empty") << QString() << false << (Selected | Focused) << 120 << 0 << fusion;
    QTest::newRow("star") << QStringLiteral("\u2605") << true << 0 << 30 << 0 << fusion;
    QTest::newRow("tick") << QStringLiteral("\u2713") << false << 0 << 30 << 0 << fusion;
    QTest::newRow("star and tick, elided")
        << QStringLiteral("\u2605\u2713") << true << 0 << 12 << 0 << fusion;
    QTest::newRow("Cyrillic") << QStringLiteral("Радио России") << true << 0 << 120 << 0 << fusion;
    QTest::newRow("Arabic in a left-to-right view")
        << QStringLiteral("إذاعة القرآن 9") << false << 0 << 120 << 0 << fusion;
    QTest::newRow("Chinese, no font has it")
        << QStringLiteral("中国国际广播电台") << false << 0 << 60 << 0 << fusion;
    QTest::newRow("disabled") << station << true << (Disabled | Selected) << 120 << 0 << fusion;
    QTest::newRow("alternating rows") << station << true << int(Alternating) << 120 << 0 << fusion;
    QTest::newRow("rows lower than the text") << station << true << 0 << 120 << 9 << fusion;
    QTest::newRow("rows of odd height") << station << true << 0 << 120 << 23 << fusion;
    QTest::newRow("Windows style, selected and focused")
        << station << true << (Selected | Focused) << 70 << 0 << QStringLiteral("Windows");
}

// The same view painted with QStyledItemDelegate and with this delegate: the same pixels, each
// cell painted directly.
void ScheduleItemDelegateTest::paintsAsTheStyledDelegate()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(int, settings);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, style);

    // Declared before the view, so the view is destroyed first; setStyle does not give the view
    // ownership of the style.
    std::unique_ptr<QStyle> viewStyle(QStyleFactory::create(style));
    QVERIFY(viewStyle);
    QStandardItemModel model;
    fill(model, text, bold);
    TableView view;
    view.setStyle(viewStyle.get());
    view.setPalette(paletteByGroup(*viewStyle));
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setWordWrap(false);
    // Without the Focused setting the view cannot take focus, so no focus frame is drawn in those
    // rows.
    view.setFocusPolicy(settings & Focused ? Qt::StrongFocus : Qt::NoFocus);
    view.setColumnWidth(0, width);
    if (height > 0) {
        // The header clamps sections to its minimum size, so the minimum is lowered first;
        // otherwise a height of 9 would not take effect.
        view.verticalHeader()->setMinimumSectionSize(1);
        view.verticalHeader()->setDefaultSectionSize(height);
    }
    view.setAlternatingRowColors(settings & Alternating);
    view.resize(320, 140);
    // Created in every case but shown only for Inactive, where taking activation from the view
    // makes the view use its Inactive palette group.
    QWidget other;
    view.show();
    view.activateWindow();
    // Waiting for activation means the stock grab already uses the Active group; otherwise both
    // grabs could differ only by timing.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    if (settings & Selected)
        view.selectRow(1);
    if (settings & Focused) {
        // NoUpdate moves the current cell without touching the selection, so Focused alone leaves
        // row 1 unselected.
        view.selectionModel()->setCurrentIndex(model.index(1, 1), QItemSelectionModel::NoUpdate);
        view.setFocus();
        QVERIFY(view.hasFocus());
    }
    if (settings & Inactive) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    // Comes after the focus check because a disabled widget cannot take focus, and the hasFocus
    // check above would fail.
    view.setEnabled(!(settings & Disabled));

    // Grabbed with the view's default delegate before any swap.
    const QImage stock = view.grab().toImage();
    auto* delegate = new ScheduleItemDelegate(&view);
    view.setItemDelegate(delegate);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // Without this check, equal pictures could come from the delegate falling back to stock
        // painting rather than from its own drawing.
        QVERIFY(delegate->paintsDirectly(view.cellOption(index), index));
    }
    const QImage painted = view.grab().toImage();
    QCOMPARE(painted.size(), stock.size());
    // On a mismatch both pictures go to the temporary folder for comparison by eye before the test
    // fails.
    if (painted != stock) {
        const QString folder = QDir::tempPath();
        stock.save(folder + QStringLiteral("/delegate-stock.png"));
        painted.save(folder + QStringLiteral("/delegate-painted.png"));
        QFAIL(qPrintable(
            QStringLiteral("the pictures differ (see delegate-*.png in %1)").arg(folder)));
    }
}

// The list itself, its rows on the air in bold, a favourite starred and a station name too long
// for its column.
void ScheduleItemDelegateTest::theListPaintsAsWithTheStyledDelegate()
{
    const ScheduleTable table = ScheduleParser::parseEntries(
        {"6000;0000-2400;;D;Deutsche Welle;G;Eu;;1;;",
         "9650;1200-1300;Mo-Fr;KRE;Voice of Korea with a name far too long for its column;"
         "E;FE;;1;;",
         "11945.5;0600-0700;;RUS;Радио России;R;Eu;;1;;"});
    // The model reads entries from the table by index, so table must outlive it; it is declared
    // first.
    ScheduleListModel model(&table);
    EntryExtras extras;
    // Entry 1 is the favourite and entries 1 and 2 count as heard, so one row carries both marks
    // and one carries none.
    extras.isFavourite = [](int entry) { return entry == 1; };
    extras.wasHeard = [](int entry) { return entry != 0; };
    model.setExtras(extras);
    // Each pair is an entry and its bold flag; entries 0 and 2 are bold, as on the air.
    model.setRows({{0, true}, {1, false}, {2, true}});
    ScheduleListView list;
    list.setScheduleModel(&model);
    model.setHeadings(ScheduleListModel::headings());
    list.resize(640, 120);
    list.selectOnly(1);

    // Grabbed with whatever delegate the list sets up itself, then compared after
    // QStyledItemDelegate replaces it.
    const QImage painted = list.grab().toImage();
    list.setItemDelegate(new QStyledItemDelegate(&list));
    QCOMPARE(painted, list.grab().toImage());
}

void ScheduleItemDelegateTest::leavesCellsThatAreNotPlainText_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("wordWrap");

    const QString station = QStringLiteral("Radio Station");
    // Each of these rows sets one extra role on an otherwise plain cell; any such role must make
    // the delegate refuse it.
    QTest::newRow("decoration") << int(Qt::DecorationRole) << QVariant(QColor(Qt::red)) << station
                                << false << false;
    QTest::newRow("check state") << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked)) << station
                                 << false << false;
    QTest::newRow("alignment") << int(Qt::TextAlignmentRole) << QVariant(int(Qt::AlignRight))
                               << station << false << false;
    QTest::newRow("foreground") << int(Qt::ForegroundRole) << QVariant(QColor(Qt::red)) << station
                                << false << false;
    QTest::newRow("background") << int(Qt::BackgroundRole) << QVariant(QColor(Qt::red)) << station
                                << false << false;
    // A role of -1 adds no data, so only layout direction, word wrap or the text itself makes the
    // cell unsuitable.
    QTest::newRow("right to left") << -1 << QVariant() << station << true << false;
    QTest::newRow("word wrap") << -1 << QVariant() << station << false << true;
    QTest::newRow("two lines") << -1 << QVariant() << QStringLiteral("Radio\nStation") << false
                               << false;
    QTest::newRow("tab") << -1 << QVariant() << QStringLiteral("Radio\tStation") << false << false;
}

void ScheduleItemDelegateTest::leavesCellsThatAreNotPlainText()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, wordWrap);

    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStandardItemModel model(1, 1);
    auto* item = new QStandardItem(text);
    if (role >= 0)
        item->setData(value, role);
    model.setItem(0, 0, item);
    TableView view;
    view.setStyle(style.get());
    view.setModel(&model);
    view.setWordWrap(wordWrap);
    view.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QModelIndex index = model.index(0, 0);
    // A parentless delegate on the stack is enough, since paintsDirectly is called on a const
    // object and never paints.
    const ScheduleItemDelegate delegate;
    QVERIFY(!delegate.paintsDirectly(view.cellOption(index), index));
}

// QTEST_MAIN creates the QApplication that widgets, styles and window activation need.
QTEST_MAIN(ScheduleItemDelegateTest)
#include "tst_schedule_item_delegate.moc"

// A second yardstick for start-up figures: a Qt window of Orbelle's layout (menu bar, a table of
// 20 rows of text with some in bold, the buttons, pop-ups, text field and labels) that loads no
// data. It shows what a window of this kind costs before any schedule is read.
#include "app/StartupProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

// Nothing here reads a schedule; the StartupProbe is made before any widget, so everything below
// is built after it exists.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    new StartupProbe(&app);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Check for New Schedule"));
    file->addAction(QStringLiteral("Quit"));
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("Edit"));
    // The Edit menu has six plain actions with no slots connected; only the cost of building the
    // menus counts.
    for (const char* item : {"Undo", "Cut", "Copy", "Paste", "Clear", "Select All"})
        edit->addAction(QString::fromLatin1(item));

    // The content widget has no layout: each child below is placed with setGeometry in pixels, so
    // moving one control means editing its rectangle by hand.
    auto* content = new QWidget;
    content->setMinimumSize(800, 300);
    window.setCentralWidget(content);
    // 20 rows by 6 columns gives 120 items, each one a separate QTableWidgetItem owned by the
    // table.
    auto* table = new QTableWidget(20, 6, content);
    table->setHorizontalHeaderLabels({QStringLiteral("Station"), QStringLiteral("Frequency"),
                                      QStringLiteral("Time"), QStringLiteral("Country"),
                                      QStringLiteral("Target"), QStringLiteral("Language")});
    // Only the first column stretches and takes the width left over after the other five.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    QFont bold = table->font();
    bold.setBold(true);
    // Rows where row % 3 == 0 are bold: rows 0, 3, 6, 9, 12, 15 and 18, which is 7 of the 20.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QStringList cells = {QStringLiteral("Radio Station %1").arg(row),
                                   QString::number(5900 + 5 * row),
                                   QStringLiteral("0000-2400"),
                                   QStringLiteral("Country"),
                                   QStringLiteral("Target"),
                                   QStringLiteral("Language")};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            if (row % 3 == 0)
                item->setFont(bold);
            table->setItem(row, column, item);
        }
    }
    // The table is 760 x 277, the same size list_paint_bench.cpp renders the schedule list at.
    table->setGeometry(20, 14, 760, 277);

    auto* utc = new QLabel(QStringLiteral("UTC 1234"), content);
    utc->setGeometry(20, 319, 100, 20);
    auto* freq = new QLabel(QStringLiteral("5900 kHz"), content);
    freq->setGeometry(20, 340, 100, 20);
    const QStringList buttons = {QStringLiteral("On Now"), QStringLiteral("Update"),
                                 QStringLiteral("Search")};
    // The buttonX entries pair with the buttons by index, so both lists must keep the same length
    // (three).
    const int buttonX[] = {132, 219, 607};
    for (int i = 0; i < buttons.size(); ++i)
        (new QPushButton(buttons.at(i), content))->setGeometry(buttonX[i], 319, 75, 20);
    (new QLineEdit(content))->setGeometry(358, 318, 123, 22);
    // Five pop-ups: two on the button row at y 318 and three on a second row at y 368.
    const QRect popups[] = {{493, 318, 102, 20},
                            {700, 318, 80, 20},
                            {20, 368, 226, 20},
                            {258, 368, 276, 20},
                            {546, 368, 227, 20}};
    for (const QRect& r : popups) {
        auto* popup = new QComboBox(content);
        popup->addItems({QStringLiteral("All"), QStringLiteral("Some")});
        popup->setGeometry(r);
    }
    // The window is 800 x 408, the same size as bare_window.cpp, so the two start-up figures can
    // be compared.
    window.resize(800, 408);
    window.show();
    return QApplication::exec();
}

// The yardstick for start-up figures: a Qt program that only opens an 800 x 408 window.
#include "app/StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    new StartupProbe(&app);
    QWidget window;
    window.resize(800, 408);
    window.show();
    return QApplication::exec();
}

#include "app/App.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbelle"));
    QApplication::setApplicationVersion(App::version());
    QApplication::setQuitOnLastWindowClosed(false);

    App app(PlatformServices::system());
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    app.Event_Open();
    return QApplication::exec();
}

#include "app/App.h"
#include "app/StartupProbe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbelle"));
    QApplication::setApplicationVersion(App::version());
    QApplication::setQuitOnLastWindowClosed(false);

    if (StartupProbe::requested())
        new StartupProbe(&qapp);
    App app(PlatformServices::system());
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    app.Event_Open();
    return QApplication::exec();
}

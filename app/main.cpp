#include "app/App.h"
#include "app/StartupProbe.h"
#include "mainwindow/AfterFirstPaint.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstring>

namespace {

// --help and --version only print, so they must work without a display: they are answered by a
// core application, before anything touches the window system.
bool onlyPrints(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Orbelle"));
    QCoreApplication::setApplicationVersion(App::version());
}

void processCommandLine(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shortwave broadcast schedule and receiver control"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/orbelle-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    if (onlyPrints(argc, argv)) {
        QCoreApplication app(argc, argv);
        describeApplication();
        processCommandLine(app); // prints and exits
        return 0;
    }

    QApplication qapp(argc, argv);
    describeApplication();
    processCommandLine(qapp);
    QApplication::setDesktopFileName(QStringLiteral("orbelle"));
    QApplication::setQuitOnLastWindowClosed(false);

    if (StartupProbe::requested())
        new StartupProbe(&qapp);
    // Decoding the icon's sizes takes a few milliseconds; the windows take it once the first has
    // painted.
    new AfterFirstPaint([] { QApplication::setWindowIcon(applicationIcon()); }, &qapp);
    App app(PlatformServices::system());
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    app.Event_Open();
    return QApplication::exec();
}

/*
 * Builds the PlatformServices of the real machine from Qt dialogs, the standard paths, the system
 * clock and time zone, the serial ports, the network interfaces and a D-Bus desktop notifier, plus
 * two server addresses that environment variables may override. The helpers in the anonymous
 * namespace are handed over as the serial-port and SdrDx hooks, so ports and interfaces are read
 * again on each call rather than once here.
 */
#include "PlatformServices.h"

#include "update/SeasonDownload.h"
#include "userdata/DesktopNotifier.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {

QStringList systemSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    // Virtual ports (a socat pty pair, say) are not in the system's list; they can be added here.
    const QString extra = qEnvironmentVariable("ORBELLE_EXTRA_SERIAL_PORTS");
    // The variable holds colon-separated paths, and SkipEmptyParts drops empty pieces, so
    // "/dev/pts/3::/dev/pts/4" adds two names and an empty variable adds none.
    for (const QString& path : extra.split(u':', Qt::SkipEmptyParts))
        names.append(path);
    return names;
}

QHostAddress firstBroadcastAddress()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        // Only interfaces that are up, running and not loopback can carry a datagram to another
        // machine; the first IPv4 address with a broadcast address wins.
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                !entry.broadcast().isNull())
                return entry.broadcast();
        }
    }
    return QHostAddress(QHostAddress::Broadcast);
}

// The shipped data: Resources beside bin/ in the build tree, share/orbelle beside bin/ once
// installed.
QString resourceFolder(const QString& applicationFolder)
{
    const QDir folder(applicationFolder);
    const QString buildTree = folder.absoluteFilePath(QStringLiteral("../Resources"));
    // The build tree is tried first, so a built but uninstalled program finds its own data.
    if (QFileInfo(buildTree).isDir())
        return buildTree;
    return QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../share/orbelle")));
}

} // namespace

PlatformServices PlatformServices::system()
{
    PlatformServices s;
    s.showMessage = [](const QString& text) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Orbelle"), text);
    };
    s.log = [](const QString& line) {
        // Each line is written as UTF-8 and flushed at once, so it appears even if the program
        // stops straight after.
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    };
    s.chooseScheduleFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("Open Schedule"),
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
            QStringLiteral("EiBi schedules (*.csv *.txt);;All files (*)"));
    };
    s.serialPortNames = systemSerialPorts;
    s.nowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    // The zone is read once here, so a zone change while the program runs is not seen.
    s.localZone = QTimeZone::systemTimeZone();
    s.sdrDxDestination = firstBroadcastAddress;
    // An unset variable gives the built-in default, while one that is set but empty gives an empty
    // URL, meaning no server.
    s.updateBaseUrl =
        qEnvironmentVariable("ORBELLE_UPDATE_URL", QStringLiteral(ORBELLE_DEFAULT_UPDATE_URL));
    s.eibiBaseUrl = qEnvironmentVariable("ORBELLE_EIBI_URL",
                                         QString::fromLatin1(SeasonDownload::defaultBaseUrl));
    s.folders.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    s.folders.preferences = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    s.folders.application = QCoreApplication::applicationDirPath();
    s.folders.resources = resourceFolder(s.folders.application);
    s.folders.appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    s.chooseFile = [](QWidget* window, const QString& caption, const QString& filter,
                      bool forSaving) {
        return forSaving ? QFileDialog::getSaveFileName(window, caption, QString(), filter)
                         : QFileDialog::getOpenFileName(window, caption, QString(), filter);
    };
    s.makeNotifier = [](QObject* parent) -> Notifier* {
        return new DesktopNotifier(QDBusConnection::sessionBus(), parent);
    };
    return s;
}

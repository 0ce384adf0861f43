/*
 * Assembles the PlatformServices used on a real machine. Messages appear in a box over the active
 * window, the serial port list comes from the system plus an environment variable, and the clock
 * is the current UTC time. The SDR DX destination is the first usable IPv4 broadcast address, the
 * download URLs can be overridden by environment variables, and folders come from the standard
 * locations.
 */
#include "PlatformServices.h"

#include "update/SeasonDownload.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QSerialPortInfo>
#include <QStandardPaths>

namespace {

QStringList systemSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    // Virtual ports (a socat pty pair, say) are not in the system's list; they can be added here.
    const QString extra = qEnvironmentVariable("ORBELLE_EXTRA_SERIAL_PORTS");
    // The variable holds paths separated by colons, and empty parts are skipped. For example,
    // "/tmp/a::/tmp/b" adds two names.
    for (const QString& path : extra.split(u':', Qt::SkipEmptyParts))
        names.append(path);
    return names;
}

QHostAddress firstBroadcastAddress()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        // Interfaces that are down, not running or loopback are passed over.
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

} // namespace

PlatformServices PlatformServices::system()
{
    PlatformServices s;
    s.showMessage = [](const QString& text) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Orbelle"), text);
    };
    s.serialPortNames = systemSerialPorts;
    s.nowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    s.sdrDxDestination = firstBroadcastAddress;
    // When the environment variable is unset, the build's default URL is used.
    s.updateBaseUrl =
        qEnvironmentVariable("ORBELLE_UPDATE_URL", QStringLiteral(ORBELLE_DEFAULT_UPDATE_URL));
    s.eibiBaseUrl = qEnvironmentVariable("ORBELLE_EIBI_URL",
                                         QString::fromLatin1(SeasonDownload::defaultBaseUrl));
    s.folders.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    s.folders.preferences = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    s.folders.application = QCoreApplication::applicationDirPath();
    // The resources are looked for in a Resources folder beside the application's directory.
    s.folders.resources =
        QDir(s.folders.application).absoluteFilePath(QStringLiteral("../Resources"));
    return s;
}

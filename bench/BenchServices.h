#pragma once

#include "platform/PlatformServices.h"

#include <QDateTime>
#include <QHostAddress>

// A quiet machine for benchmarks that run the whole application: no message boxes, no serial
// ports, a fixed clock, every folder a private one, the build's resources, no downloads.
inline PlatformServices benchServices(const QString& folder, const QDateTime& now)
{
    PlatformServices services;
    services.showMessage = [](const QString&) {};
    services.serialPortNames = [] { return QStringList(); };
    services.nowUtc = [now] { return now; };
    services.sdrDxDestination = [] { return QHostAddress(QHostAddress::LocalHost); };
    services.folders.documents = folder;
    services.folders.preferences = folder;
    services.folders.application = folder;
    services.folders.resources = QStringLiteral(ORBELLE_RESOURCE_DIR);
    return services;
}

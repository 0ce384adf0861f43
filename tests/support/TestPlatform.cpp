/*
 * Builds the test machine: a private temporary root with four subfolders, and a PlatformServices
 * whose callbacks read and write this object's public fields. The lambdas capture this, so a
 * TestPlatform must outlive every PlatformServices it hands out.
 */
#include "TestPlatform.h"

#include <cstdio>

#include "settings/PrefsFile.h"

#include <QDir>
#include <QFile>

// The root is held through a shared_ptr, so copies of a TestPlatform share one temporary folder,
// and it goes away with the last of them.
TestPlatform::TestPlatform() : m_root(std::make_shared<QTemporaryDir>())
{
    const QDir root(m_root->path());
    for (const char* name : {"Documents", "config", "app", "data"})
        root.mkpath(QString::fromLatin1(name));
    folders.documents = root.filePath(QStringLiteral("Documents"));
    folders.preferences = root.filePath(QStringLiteral("config"));
    folders.application = root.filePath(QStringLiteral("app"));
    folders.appData = root.filePath(QStringLiteral("data"));
    folders.resources = QStringLiteral(ORBELLE_RESOURCE_DIR);
}

bool TestPlatform::storePreferences(const Preferences& prefs) const
{
    const QByteArray bytes = PrefsFile::encode(prefs);
    QFile file(QDir(folders.preferences).filePath(PrefsFile::fileName()));
    // False both when the file cannot be opened and when fewer bytes than encoded were written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

PlatformServices TestPlatform::services()
{
    PlatformServices s;
    s.showMessage = [this](const QString& text) { messages.append(text); };
    s.log = [this](const QString& line) {
        logLines.append(line);
        const QByteArray bytes = line.toUtf8() + '\n';
        // Flushed at once so that log lines keep their place among the test's own output.
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    };
    s.chooseScheduleFile = [this](QWidget*) {
        ++scheduleDialogs;
        return chosenScheduleFile;
    };
    s.chooseFile = [this](QWidget*, const QString&, const QString&, bool) { return chosenFile; };
    s.serialPortNames = [this] { return serialPorts; };
    // Read at every call, so a test that moves now (the soak's clock timer does) changes what the
    // application sees next.
    s.nowUtc = [this] { return now; };
    // Unlike the callbacks, these are copied when services() runs; changing them later does not
    // reach services already handed out.
    s.localZone = localZone;
    s.sdrDxDestination = [this] { return sdrDxDestination; };
    s.updateBaseUrl = updateBaseUrl;
    s.eibiBaseUrl = eibiBaseUrl;
    s.folders = folders;
    return s;
}

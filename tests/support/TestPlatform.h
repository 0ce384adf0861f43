#pragma once

#include "platform/PlatformServices.h"
#include "settings/Preferences.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

// A machine for tests: messages and log lines are recorded instead of shown, the clock is set by
// the test, the folders are private temporary ones (documents, preferences, application), the
// resources are the build's, the serial ports and the SdrDx destination are what the test says.
class TestPlatform
{
public:
    TestPlatform();

    PlatformServices services();
    // Writes prefs as the preferences file a user left behind; false if it could not be written.
    bool storePreferences(const Preferences& prefs) const;

    QStringList messages;
    // Every line of the general log, also written to standard error.
    QStringList logLines;
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    // The computer's time zone: UTC unless a test sets another.
    QTimeZone localZone = QTimeZone::utc();
    // What the Open Schedule dialog answers (empty: the user cancelled), and how often it opened.
    QString chosenScheduleFile;
    int scheduleDialogs = 0;
    // What the other file dialogs answer (empty: the user cancelled).
    QString chosenFile;
    QStringList serialPorts;
    QHostAddress sdrDxDestination = QHostAddress(QHostAddress::LocalHost);
    QString updateBaseUrl;
    // Empty: no season download reaches any server unless a test gives one on 127.0.0.1.
    QString eibiBaseUrl;
    Folders folders;

private:
    std::shared_ptr<QTemporaryDir> m_root;
};

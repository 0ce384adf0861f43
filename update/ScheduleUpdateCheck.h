#pragma once

#include "update/HttpPageSocket.h"

#include <QObject>
#include <QString>
#include <functional>

struct Preferences;

// The schedule update check: fetches the update server's version file and, when its number is
// higher than the version last downloaded, the schedule, which it saves as "sked.csv.txt" in the
// documents folder. Reads and writes the automatic-check setting and the version of the
// preferences it is given; every step is reported through the log function.
class ScheduleUpdateCheck : public QObject
{
    Q_OBJECT
public:
    using Log = std::function<void(const QString&)>;

    // baseUrl: the update server without the file paths; empty when there is none.
    ScheduleUpdateCheck(Preferences& prefs, QString baseUrl, QString documentsFolder, Log log,
                        QObject* parent = nullptr);

    // Starts fetching the version file and returns at once (not while a check is under way).
    void CheckForNewVersion();
    void NewSkedHttpSocket_PageReceived(const QString& url, int status,
                                        const HttpPageSocket::Headers& headers,
                                        const QByteArray& content);
    void NewSkedHttpSocket_Error(const QString& url, const QString& reason);

    HttpPageSocket* NewSkedHttpSocket() const { return m_http; }

    // The version last read from the server's version file in this run; 0 until one is read.
    int newVersion = 0;

Q_SIGNALS:
    // The preferences given hold another currentVersion.
    void currentVersionChanged();

private:
    Preferences& m_prefs;
    QString m_baseUrl;
    QString m_documentsFolder;
    Log m_log;
    HttpPageSocket* m_http;
};

/*
 * Runs an update in two steps on one page socket. First it fetches the version file, then, only
 * when that number is above the stored currentVersion, it fetches the schedule. The PageReceived
 * handler tells the two answers apart by URL. A 2xx schedule answer that holds schedule lines and
 * is written successfully sets currentVersion to newVersion and emits currentVersionChanged.
 * newVersion carries the number from the version answer to the schedule answer that follows it.
 */
#include "ScheduleUpdateCheck.h"

#include "settings/Preferences.h"
#include "update/SavedSchedule.h"
#include "update/ScheduleContent.h"
#include "update/UpdateServer.h"
#include "update/VersionFile.h"

#include <limits>

ScheduleUpdateCheck::ScheduleUpdateCheck(Preferences& prefs, QString baseUrl,
                                         QString documentsFolder, Log log, QObject* parent)
    : QObject(parent), m_prefs(prefs), m_baseUrl(baseUrl.trimmed()),
      m_documentsFolder(std::move(documentsFolder)), m_log(std::move(log)),
      m_http(new HttpPageSocket(this))
{
    connect(m_http, &HttpPageSocket::PageReceived, this,
            &ScheduleUpdateCheck::NewSkedHttpSocket_PageReceived);
    connect(m_http, &HttpPageSocket::Error, this, &ScheduleUpdateCheck::NewSkedHttpSocket_Error);
}

void ScheduleUpdateCheck::CheckForNewVersion()
{
    if (m_baseUrl.isEmpty()) {
        m_log(QStringLiteral("No update server is configured"));
        return;
    }
    // The socket stays busy through the schedule fetch that a version answer starts, so a new
    // check is refused until both steps end.
    if (m_http->isBusy()) {
        m_log(QStringLiteral("A schedule update check is already under way; "
                             "this one is ignored"));
        return;
    }
    m_http->Get(UpdateServer::versionUrl(m_baseUrl));
}

void ScheduleUpdateCheck::NewSkedHttpSocket_PageReceived(const QString& url, int status,
                                                         const HttpPageSocket::Headers& headers,
                                                         const QByteArray& content)
{
    Q_UNUSED(headers);
    // Both URLs are rebuilt from the same base and compared ignoring case; answers for any other
    // URL are dropped.
    const bool versionAnswer = UpdateServer::sameUrl(url, UpdateServer::versionUrl(m_baseUrl));
    const bool scheduleAnswer = UpdateServer::sameUrl(url, UpdateServer::scheduleUrl(m_baseUrl));
    if (!versionAnswer && !scheduleAnswer)
        return;
    // An error page is no version file and no schedule.
    if (status < 200 || status > 299) {
        m_log(QStringLiteral("Update server answered %1 for %2; nothing changed")
                  .arg(status)
                  .arg(url));
        return;
    }

    if (versionAnswer) {
        const VersionFile::Reading reading = VersionFile::read(content);
        switch (reading.kind) {
        case VersionFile::Reading::Kind::Version:
            newVersion = reading.version;
            if (m_prefs.currentVersion == std::numeric_limits<int>::max()) {
                // Earlier releases kept a version too large for 32 bits as the largest there is,
                // which no later version could pass.
                m_log(QStringLiteral("The stored version 2147483647 stands for a version that was "
                                     "too large; it counts as none"));
                // Resetting to 0 lets any version above 0 trigger a download; the signal tells
                // listeners that the preferences changed.
                m_prefs.currentVersion = 0;
                Q_EMIT currentVersionChanged();
            }
            m_log(QStringLiteral("current version: ") + QString::number(m_prefs.currentVersion) +
                  QStringLiteral("  new version: ") + QString::number(newVersion));
            break;
        case VersionFile::Reading::Kind::TooFewLines:
            // newVersion keeps what an earlier answer of this run gave it.
            m_log(QStringLiteral(
                      "The version file %1 has no second line ending in LF; no version read")
                      .arg(url));
            break;
        case VersionFile::Reading::Kind::TooLarge:
            m_log(QStringLiteral("The version number in %1 is too large; nothing downloaded")
                      .arg(url));
            return;
        }
        // Example: a stored 41 and a read 42 give 41 < 42, so the schedule is fetched; a stored 42
        // gives no fetch. After TooFewLines the comparison uses newVersion from an earlier answer,
        // which is 0 in a new object, so nothing is fetched while the stored version is 0 or more.
        if (m_prefs.currentVersion < newVersion)
            m_http->Get(UpdateServer::scheduleUrl(m_baseUrl));
    }

    if (scheduleAnswer) {
        m_log(QStringLiteral("Got ") + QString::number(content.size()) +
              QStringLiteral(" bytes of sked.csv"));
        // A 2xx answer can still be a page that is not a schedule. It is rejected before anything
        // is written and the version stays as it was, so the next check fetches again.
        if (!ScheduleContent::isSchedule(content)) {
            m_log(QStringLiteral("The answer for %1 is not a schedule; nothing saved").arg(url));
            return;
        }
        const SavedSchedule::Result saved = SavedSchedule::save(m_documentsFolder, content);
        if (!saved.written) {
            m_log(QStringLiteral("Could not write the schedule to %1: %2")
                      .arg(saved.path, saved.error));
            return;
        }
        m_log(QStringLiteral("Wrote ") + saved.path);
        m_log(QStringLiteral("newVersion ") + QString::number(newVersion));
        // The version is recorded only after a successful write, so a failed write leaves the old
        // version and the next check tries again.
        m_prefs.currentVersion = newVersion;
        Q_EMIT currentVersionChanged();
    }
}

void ScheduleUpdateCheck::NewSkedHttpSocket_Error(const QString& url, const QString& reason)
{
    m_log(QStringLiteral("Schedule update request %1 failed: %2").arg(url, reason));
}

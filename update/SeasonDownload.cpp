/*
 * Fetches the season file for the present UTC date, falls back once to the previous season on a
 * 404, and saves a checked answer as the documents schedule. start() fixes the trigger and the
 * current season, and request() sends the GET, made conditional for suitable automatic runs.
 * onPage() sorts the answer by status, and save() writes the file. Every outcome ends in
 * finished() or failed(). m_current and m_requested differ only while the fallback season is being
 * fetched, and the messages report that case.
 */
#include "SeasonDownload.h"

#include "settings/Preferences.h"
#include "update/SavedSchedule.h"
#include "update/ScheduleContent.h"
#include "update/ScheduleFileStamp.h"
#include "update/SeasonDownloadRule.h"

#include <QFileInfo>

namespace {

// Header names are compared ignoring case, as HTTP names are case-insensitive; the first match
// wins, and an empty value is returned when there is none.
QByteArray headerValue(const HttpPageSocket::Headers& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

SeasonDownload::SeasonDownload(Preferences& prefs, QString baseUrl, QString documentsFolder,
                               std::function<QDateTime()> nowUtc, QObject* parent)
    : QObject(parent), m_prefs(prefs), m_baseUrl(baseUrl.trimmed()),
      m_documentsFolder(std::move(documentsFolder)), m_nowUtc(std::move(nowUtc)),
      m_http(new HttpPageSocket(this))
{
    // An empty clock function falls back to the system UTC time.
    if (!m_nowUtc)
        m_nowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    connect(m_http, &HttpPageSocket::PageReceived, this, &SeasonDownload::onPage);
    connect(m_http, &HttpPageSocket::Error, this, &SeasonDownload::onError);
    connect(m_http, &HttpPageSocket::Progress, this, &SeasonDownload::progress);
}

QString SeasonDownload::urlOf(const Season& season) const
{
    QString base = m_baseUrl;
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + season.fileName();
}

bool SeasonDownload::start(Trigger trigger)
{
    if (!isConfigured() || isBusy())
        return false;
    m_trigger = trigger;
    // The time is converted to UTC before taking the date, so a clock that returns local time
    // still gives the UTC season near midnight.
    m_current = Season::of(m_nowUtc().toUTC().date());
    request(m_current);
    return true;
}

void SeasonDownload::request(const Season& season)
{
    m_requested = season;
    HttpPageSocket::Headers headers;
    // Only the file Orbelle saved, still as it was saved, can be said to be unchanged.
    const QByteArray since = SeasonDownloadRule::ifModifiedSince(m_prefs.downloadedLastModified);
    // A conditional request needs four things: an automatic run, the same season as the one last
    // saved, a usable Last-Modified, and a documents file that still matches its stamp. A manual
    // run always gets the whole file. The flag is recomputed for the fallback season's request
    // too.
    m_conditional = m_trigger == Trigger::Automatic && m_prefs.downloadedSeason == season.code() &&
                    !since.isEmpty() && documentsFileIsOrbelles();
    if (m_conditional)
        headers.append({"If-Modified-Since", since});
    m_http->Get(urlOf(season), headers);
}

QString SeasonDownload::documentsPath() const
{
    return SavedSchedule::pathIn(m_documentsFolder);
}

bool SeasonDownload::documentsFileIsOrbelles() const
{
    return ScheduleFileStamp::matches(m_prefs.downloadedFileStamp, documentsPath());
}

void SeasonDownload::onPage(const QString& url, int status, const HttpPageSocket::Headers& headers,
                            const QByteArray& content)
{
    // Only a 404 for the current season falls back, so each start sends at most two requests; a
    // 404 for the previous season fails below.
    if (status == 404 && m_requested == m_current) {
        // The new season's file is not published yet: the season before it is the latest.
        request(m_current.previous());
        return;
    }
    if (status == 404) {
        fail(QStringLiteral("Neither %1 nor %2 is on the server")
                 .arg(m_current.fileName(), m_requested.fileName()));
        return;
    }
    // Because m_conditional belongs to the latest request, it says whether the request that was
    // answered carried If-Modified-Since.
    if (status == 304 && !m_conditional) {
        // Nothing was said to be in hand: the answer tells nothing of the file.
        fail(QStringLiteral("The server answered 304 Not Modified to a request for %1 that was "
                            "not conditional")
                 .arg(url));
        return;
    }
    if (status == 304) {
        // Only the download time is refreshed; the file, its season, Last-Modified and stamp stay,
        // so the seven-day age counted by SeasonDownloadRule starts again.
        m_prefs.downloadedAt = SeasonDownloadRule::timeText(m_nowUtc());
        QString message =
            QStringLiteral("The EiBi schedule %1 is unchanged since the last download")
                .arg(m_requested.code());
        if (m_requested != m_current)
            message = QStringLiteral("%1 is not published yet. ").arg(m_current.code()) + message;
        Q_EMIT finished(m_requested, false, message);
        return;
    }
    // Any other non-2xx answer, such as a redirect or a server error, leaves the documents file
    // untouched.
    if (status < 200 || status > 299) {
        fail(QStringLiteral("The server answered %1 for %2").arg(status).arg(url));
        return;
    }
    if (!ScheduleContent::isSchedule(content)) {
        fail(QStringLiteral("The answer for %1 is not a schedule").arg(url));
        return;
    }
    // A transfer cut short can still pass isSchedule because its earlier lines are whole; checking
    // the last line catches it.
    if (ScheduleContent::isCutShort(content)) {
        fail(QStringLiteral("The answer for %1 is cut short: its last line is not a whole "
                            "broadcast")
                 .arg(url));
        return;
    }
    save(headers, content);
}

void SeasonDownload::save(const HttpPageSocket::Headers& headers, const QByteArray& content)
{
    const QString path = documentsPath();
    // The ownership check is repeated at save time because the file may have been replaced during
    // the download. An automatic run then fails, a manual run overwrites, and a missing file is
    // always written.
    if (m_trigger == Trigger::Automatic && QFileInfo(path).isFile() && !documentsFileIsOrbelles()) {
        fail(QStringLiteral("%1 is not the file Orbelle saved; it is replaced only when you ask")
                 .arg(path));
        return;
    }
    const SavedSchedule::Result saved = SavedSchedule::saveAsReceived(m_documentsFolder, content);
    if (!saved.written) {
        fail(QStringLiteral("Could not write the schedule to %1: %2").arg(saved.path, saved.error));
        return;
    }
    // The preferences change only after a successful write, so a failed write leaves them as they
    // were.
    m_prefs.downloadedSeason = m_requested.code();
    m_prefs.downloadedAt = SeasonDownloadRule::timeText(m_nowUtc());
    // An absent header stores an empty text, which ifModifiedSince turns into no header, so the
    // next automatic run fetches the whole file.
    m_prefs.downloadedLastModified = QString::fromLatin1(headerValue(headers, "Last-Modified"));
    // The stamp is taken after writing, so it records the new file's size and time; later runs
    // compare against it to tell whether the file is still this one.
    m_prefs.downloadedFileStamp = ScheduleFileStamp::of(saved.path);

    QString message = QStringLiteral("EiBi %1 downloaded").arg(m_requested.code());
    if (m_requested != m_current)
        message = QStringLiteral("%1 is not published yet. ").arg(m_current.code()) + message;
    Q_EMIT finished(m_requested, true, message);
}

void SeasonDownload::onError(const QString& url, const QString& reason)
{
    fail(QStringLiteral("Could not download %1: %2").arg(url, reason));
}

void SeasonDownload::fail(const QString& reason)
{
    // Every failure path reaches this point before any preference has changed, so a failure leaves
    // the preferences as they were.
    Q_EMIT failed(reason);
}

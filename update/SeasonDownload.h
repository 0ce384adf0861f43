#pragma once

#include "schedule/Season.h"
#include "update/HttpPageSocket.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

struct Preferences;

// Downloads the current EiBi season, "<base>sked-b26.csv", and saves it as "sked.csv.txt" in the
// documents folder, where the schedule loader looks first. When the server has no file for the
// current season yet (404), the season before it is fetched instead. Only a 2xx answer that holds
// a schedule, its last line a whole broadcast, replaces the saved file, and only once the new one
// is completely written. A 304 is taken as "unchanged" only in answer to If-Modified-Since.
//
// What was saved is recorded in the preferences given, before finished() is emitted:
// downloadedSeason, downloadedAt, downloadedLastModified and downloadedFileStamp.
class SeasonDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* defaultBaseUrl = "http://www.eibispace.de/dx/";

    enum class Trigger {
        // Asked for by the user: replaces the documents file whatever it is.
        Manual,
        // Started by Orbelle: asks the server for the file only if it changed since the last
        // download (If-Modified-Since), and never replaces a documents file that is not
        // Orbelle's own.
        Automatic,
    };

    // baseUrl: where the season files are; empty when there is no such server.
    SeasonDownload(Preferences& prefs, QString baseUrl, QString documentsFolder,
                   std::function<QDateTime()> nowUtc, QObject* parent = nullptr);

    // Starts downloading the season of the present UTC date and returns at once: true when it
    // started, false while a download is under way or when there is no server.
    bool start(Trigger trigger);
    bool isBusy() const { return m_http->isBusy(); }
    bool isConfigured() const { return !m_baseUrl.isEmpty(); }

    QString urlOf(const Season& season) const;
    // The season whose file is being fetched, or was last.
    const Season& requestedSeason() const { return m_requested; }
    // The transfer, for its limits: 16 MiB and 60 s unless set otherwise.
    HttpPageSocket* socket() const { return m_http; }

Q_SIGNALS:
    // Bytes of the season file received, and its whole size when known (else -1).
    void progress(qint64 received, qint64 total);
    // The download ended well: the season now in the documents file, whether the file was
    // replaced (false: the server's file is unchanged since the last download), and a sentence
    // saying what happened ("EiBi B26 downloaded", to which the window adds how many broadcasts
    // it lists).
    void finished(const Season& season, bool replaced, const QString& message);
    // The download ended without changing anything; the reason is a sentence.
    void failed(const QString& reason);

private:
    void request(const Season& season);
    void onPage(const QString& url, int status, const HttpPageSocket::Headers& headers,
                const QByteArray& content);
    void onError(const QString& url, const QString& reason);
    void fail(const QString& reason);
    void save(const HttpPageSocket::Headers& headers, const QByteArray& content);
    QString documentsPath() const;
    bool documentsFileIsOrbelles() const;

    Preferences& m_prefs;
    QString m_baseUrl;
    QString m_documentsFolder;
    std::function<QDateTime()> m_nowUtc;
    HttpPageSocket* m_http;

    Trigger m_trigger = Trigger::Manual;
    Season m_current;           // the season of the present date
    Season m_requested;         // the season whose file is being fetched
    bool m_conditional = false; // the request carries If-Modified-Since
};

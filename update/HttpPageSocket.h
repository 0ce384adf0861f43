#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

// An asynchronous HTTP GET of one URL at a time. Every HTTP answer, whatever its status, arrives
// as PageReceived with the URL as it was requested; a request that brings no complete answer
// (no network, no server, a broken transfer, a time-out, an answer too large) ends in Error.
class HttpPageSocket : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    static constexpr qint64 defaultMaximumPageSize = 16 * 1024 * 1024;
    static constexpr int transferTimeoutMs = 60'000;

    explicit HttpPageSocket(QObject* parent = nullptr);
    ~HttpPageSocket() override;

    // Starts the request and returns at once; false (and nothing started) while one is under way.
    bool Get(const QString& url);
    bool isBusy() const { return !m_reply.isNull(); }

    // An answer whose content would exceed this many bytes is aborted.
    void setMaximumPageSize(qint64 bytes) { m_maximumPageSize = bytes; }
    qint64 maximumPageSize() const { return m_maximumPageSize; }

Q_SIGNALS:
    void PageReceived(const QString& url, int status, const HttpPageSocket::Headers& headers,
                      const QByteArray& content);
    void Error(const QString& url, const QString& reason);

private:
    void checkSize(qint64 bytes);
    void finish();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QString m_url;
    qint64 m_maximumPageSize = defaultMaximumPageSize;
    bool m_tooLarge = false;
};

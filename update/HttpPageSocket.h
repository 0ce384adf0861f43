#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// An asynchronous HTTP GET of one URL at a time. Every HTTP answer, whatever its status, arrives
// as PageReceived with the URL as it was requested; a request that brings no complete answer
// (no network, no server, a broken transfer, a time-out, an answer too large) ends in Error.
//
// The content is taken from the network as it arrives, through a small read buffer, so that a
// server sending faster than it is read cannot make the process hold more than the size limit.
class HttpPageSocket : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    static constexpr qint64 defaultMaximumPageSize = 16 * 1024 * 1024;
    static constexpr int defaultTransferTimeoutMs = 60'000;
    // How much the network layer may hold for this reply before it waits for it to be read.
    static constexpr qint64 readBufferSize = 256 * 1024;

    explicit HttpPageSocket(QObject* parent = nullptr);
    ~HttpPageSocket() override;

    // Starts the request, with any extra request headers, and returns at once; false (and nothing
    // started) while one is under way.
    bool Get(const QString& url, const Headers& requestHeaders = {});
    bool isBusy() const { return !m_reply.isNull(); }

    // An answer whose content would exceed this many bytes is aborted.
    void setMaximumPageSize(qint64 bytes) { m_maximumPageSize = bytes; }
    qint64 maximumPageSize() const { return m_maximumPageSize; }

    // A transfer not finished this long after it began is aborted, however much still arrives.
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }
    int transferTimeout() const { return m_transferTimeoutMs; }

Q_SIGNALS:
    void PageReceived(const QString& url, int status, const HttpPageSocket::Headers& headers,
                      const QByteArray& content);
    void Error(const QString& url, const QString& reason);
    // Content bytes taken so far, and the whole size when the server announced it (else -1).
    void Progress(qint64 received, qint64 total);

private:
    void checkHeaders();
    void readContent();
    void abortTransfer(QString reason);
    void finish();

    QNetworkAccessManager* m_manager;
    QTimer* m_deadline;
    QPointer<QNetworkReply> m_reply;
    QString m_url;
    QByteArray m_content;
    qint64 m_announcedSize = -1;
    qint64 m_maximumPageSize = defaultMaximumPageSize;
    int m_transferTimeoutMs = defaultTransferTimeoutMs;
    QString m_abortReason;
};

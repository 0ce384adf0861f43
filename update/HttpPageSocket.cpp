/*
 * One GET at a time through a QNetworkAccessManager. Get resets the state, starts the request and
 * a single-shot deadline, and routes metaDataChanged to checkHeaders, readyRead to readContent and
 * finished to finish. checkHeaders, readContent and the deadline may call abortTransfer, which
 * records a reason, drops the content and aborts the reply; the abort leads on to finished, so
 * finish is the one place that clears m_reply and emits either Error or PageReceived. A non-empty
 * m_abortReason marks a transfer already being aborted, so later reads and aborts do nothing.
 */
#include "HttpPageSocket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

HttpPageSocket::HttpPageSocket(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    // The deadline runs from Get, not from the last byte received, so a server that keeps
    // trickling data is still cut off; the default 60000 ms shows as "60" in the message.
    connect(m_deadline, &QTimer::timeout, this, [this] {
        abortTransfer(QStringLiteral("the transfer did not finish within %1 s and was aborted")
                          .arg(QString::number(m_transferTimeoutMs / 1000.0)));
    });
}

HttpPageSocket::~HttpPageSocket()
{
    // Disconnecting first keeps the finished signal of the abort from reaching finish while this
    // object is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

bool HttpPageSocket::Get(const QString& url, const Headers& requestHeaders)
{
    if (isBusy())
        return false;
    m_url = url;
    m_content = QByteArray();
    // -1 stands for "no size announced"; Progress then reports -1 as the total.
    m_announcedSize = -1;
    m_abortReason.clear();

    QNetworkRequest request{QUrl(url)};
    // Asking for the content as it is keeps the network layer from inflating a compressed answer,
    // which it would do without a limit; an answer compressed all the same is refused.
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto& [name, value] : requestHeaders)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_manager->get(request);
    m_reply = reply;
    // Without a limit the network thread reads as fast as the server sends and queues it all.
    reply->setReadBufferSize(readBufferSize);
    // Headers of a reply that is no longer the current one are ignored.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_reply)
            checkHeaders();
    });
    connect(reply, &QNetworkReply::readyRead, this, &HttpPageSocket::readContent);
    connect(reply, &QNetworkReply::finished, this, &HttpPageSocket::finish);
    m_deadline->start(m_transferTimeoutMs);
    return true;
}

void HttpPageSocket::checkHeaders()
{
    // Any encoding other than none or "identity" aborts the transfer; at most 40 characters of it
    // go into the message.
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0) {
        abortTransfer(QStringLiteral("the answer is compressed (%1), which was not asked for")
                          .arg(QString::fromLatin1(encoding.left(40))));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    m_announcedSize = length.toLongLong();
    // An announced size over the limit aborts before any content is read; a positive size within
    // it is reserved at once, so appending does not reallocate.
    if (m_announcedSize > m_maximumPageSize)
        abortTransfer(QStringLiteral("the answer is larger than %1 bytes and was aborted")
                          .arg(m_maximumPageSize));
    else if (m_announcedSize > 0)
        m_content.reserve(m_announcedSize);
}

void HttpPageSocket::readContent()
{
    QNetworkReply* reply = m_reply;
    if (!reply || !m_abortReason.isEmpty())
        return;
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    // Checked before reading, so m_content never exceeds the limit: with 16 MiB less 10 bytes held
    // and 20 available, the transfer is aborted.
    if (m_content.size() + available > m_maximumPageSize) {
        abortTransfer(QStringLiteral("the answer is larger than %1 bytes and was aborted")
                          .arg(m_maximumPageSize));
        return;
    }
    m_content.append(reply->read(available));
    // The total is passed on only while the announced size still covers what has arrived; a server
    // that sends more than it announced gets -1 from then on.
    const qint64 total = m_announcedSize >= m_content.size() ? m_announcedSize : -1;
    Q_EMIT Progress(m_content.size(), total);
}

void HttpPageSocket::abortTransfer(QString reason)
{
    // Only the first reason is kept; a later abort of the same transfer is ignored.
    if (!m_reply || !m_abortReason.isEmpty())
        return;
    m_abortReason = std::move(reason);
    m_content = QByteArray();
    m_reply->abort();
}

void HttpPageSocket::finish()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_deadline->stop();
    // Takes in whatever the reply still holds, which also applies the size limit to it.
    if (m_abortReason.isEmpty())
        readContent();
    // m_reply is cleared before any signal, so a slot can call Get again at once.
    m_reply = nullptr;
    reply->deleteLater();
    const QString url = m_url;
    const QByteArray content = std::exchange(m_content, QByteArray());

    if (!m_abortReason.isEmpty()) {
        Q_EMIT Error(url, m_abortReason);
        return;
    }
    // An HTTP error status comes with an error code derived from it: that is an answer. Any other
    // error (no connection, a transfer cut short, content that cannot be decoded) is none.
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 gives ContentNotFoundError, which lies in the first range, so it counts as an answer;
    // a status of 200 paired with a network error does not.
    const bool statusError = status.isValid() && status.toInt() >= 400 &&
                             ((error >= QNetworkReply::ContentAccessDenied &&
                               error <= QNetworkReply::UnknownContentError) ||
                              (error >= QNetworkReply::InternalServerError &&
                               error <= QNetworkReply::UnknownServerError));
    // Without a status no HTTP answer arrived at all, so the outcome is Error with the network
    // layer's text.
    const bool answered = status.isValid() && (error == QNetworkReply::NoError || statusError);
    if (!answered) {
        Q_EMIT Error(url, reply->errorString());
        return;
    }
    Q_EMIT PageReceived(url, status.toInt(), reply->rawHeaderPairs(), content);
}

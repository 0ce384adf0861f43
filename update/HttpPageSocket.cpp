#include "HttpPageSocket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpPageSocket::HttpPageSocket(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    m_manager->setTransferTimeout(transferTimeoutMs);
}

HttpPageSocket::~HttpPageSocket()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

bool HttpPageSocket::Get(const QString& url)
{
    if (isBusy())
        return false;
    m_url = url;
    m_tooLarge = false;
    QNetworkReply* reply = m_manager->get(QNetworkRequest(QUrl(url)));
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            checkSize(length.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { checkSize(received); });
    // What is buffered may exceed what was transferred when the server compresses the page.
    connect(reply, &QNetworkReply::readyRead, this,
            [this, reply] { checkSize(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this, &HttpPageSocket::finish);
    return true;
}

void HttpPageSocket::checkSize(qint64 bytes)
{
    if (m_tooLarge || bytes <= m_maximumPageSize || !m_reply)
        return;
    m_tooLarge = true;
    m_reply->abort();
}

void HttpPageSocket::finish()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    const QString url = m_url;

    if (m_tooLarge) {
        Q_EMIT Error(url, QStringLiteral("the answer is larger than %1 bytes and was aborted")
                              .arg(m_maximumPageSize));
        return;
    }
    // Errors of the content and server kinds come with an HTTP status and a page: an answer.
    // Anything else (no connection, a transfer cut short, a time-out) is no answer at all.
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid() && (error == QNetworkReply::NoError ||
                                               (error >= QNetworkReply::ContentAccessDenied &&
                                                error <= QNetworkReply::UnknownContentError) ||
                                               (error >= QNetworkReply::InternalServerError &&
                                                error <= QNetworkReply::UnknownServerError));
    if (!answered) {
        Q_EMIT Error(url, reply->errorString());
        return;
    }
    Q_EMIT PageReceived(url, status.toInt(), reply->rawHeaderPairs(), reply->readAll());
}

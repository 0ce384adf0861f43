#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <utility>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) that answers GET with a canned answer
// per path and counts the requests. Every answer closes its connection.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Answer {
        enum class Kind {
            Whole,    // status, Content-Length, body
            CutShort, // declares twice the body's length, sends the body and closes
            Endless,  // status 200, no Content-Length, data until the client goes away
            Held,     // answered as Whole once release() is called
            Trickle,  // status, Content-Length, then the body trickleBytes every 20 ms
        };
        int status = 200;
        QByteArray body;
        Kind kind = Kind::Whole;
        QByteArray headers = {}; // extra header lines, each ending in CR LF
        qsizetype trickleBytes = 1; // what a Trickle answer sends every 20 ms
    };

    explicit LocalHttpServer(QObject* parent = nullptr);

    bool listen();
    QString baseUrl() const;

    void setAnswer(const QString& path, const Answer& answer) { m_answers.insert(path, answer); }
    int requests(const QString& path) const { return m_requests.value(path); }
    // The header lines of the last request for the path (names in lower case), without the
    // request line.
    QHash<QByteArray, QByteArray> lastRequestHeaders(const QString& path) const
    {
        return m_requestHeaders.value(path);
    }
    // Answers the requests whose answer is held.
    void release();
    // Bytes sent by endless answers, and whether the client has gone from all of them.
    qint64 endlessBytesSent() const { return m_endlessBytes; }
    int openEndlessAnswers() const;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Answer& answer);
    void feedEndless(QTcpSocket* socket);
    void trickle(QTcpSocket* socket, const QByteArray& body, qsizetype step);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_requests;
    QHash<QString, QHash<QByteArray, QByteArray>> m_requestHeaders;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<std::pair<QPointer<QTcpSocket>, Answer>> m_held;
    QList<QPointer<QTcpSocket>> m_endless;
    qint64 m_endlessBytes = 0;
};

/*
 * Serves canned HTTP answers on the Qt event loop. Each new socket is parented to the server and
 * deleted once it disconnects. Request bytes collect in m_pending until the header block is
 * complete; the path is then counted, the headers kept, and answer() sends the reply according to
 * the answer's kind. Held answers wait in m_held until release(), Trickle answers are written in
 * pieces by single-shot timers, and Endless answers top up the write buffer each time bytes are
 * written.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// Reason phrase for the status line; any code not listed gets a generic word.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// A negative contentLength leaves the header out, as the endless answer needs; every line in extra
// must already end in CR LF.
QByteArray head(int status, qint64 contentLength, const QByteArray& extra = {})
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) +
                   "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extra;
    if (contentLength >= 0)
        h += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    return h + "\r\n";
}

} // namespace

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

bool LocalHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Drops the socket's partial request when the socket is destroyed, so no dead pointer
        // stays as a key.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& request = m_pending[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    // Splitting on LF alone leaves a CR at the end of each line, which trimmed() removes further
    // down.
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    // Clears the whole buffer, so any bytes after the blank line are thrown away.
    request.clear();
    const QList<QByteArray> words = lines.front().trimmed().split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    // Every request is counted, including requests for paths that have no answer.
    ++m_requests[path];
    QHash<QByteArray, QByteArray>& headers = m_requestHeaders[path];
    headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.insert(lines[i].left(colon).trimmed().toLower(),
                           lines[i].mid(colon + 1).trimmed());
    }
    const auto found = m_answers.constFind(path);
    // A path with no answer gets a Whole 404.
    answer(socket, found != m_answers.cend() ? *found : Answer{404, "Not Found\n"});
}

void LocalHttpServer::answer(QTcpSocket* socket, const Answer& answer)
{
    switch (answer.kind) {
    case Answer::Kind::Whole:
        socket->write(head(answer.status, answer.body.size(), answer.headers) + answer.body);
        socket->disconnectFromHost();
        break;
    case Answer::Kind::CutShort:
        // Declares twice the body's length (20 for a 10-byte body), sends the body and closes, so
        // the client sees the body cut short.
        socket->write(head(answer.status, 2 * answer.body.size(), answer.headers) + answer.body);
        socket->disconnectFromHost();
        break;
    case Answer::Kind::Held: {
        // Stored as Whole, so release() can pass it straight back to answer() without holding it
        // again.
        Answer whole = answer;
        whole.kind = Answer::Kind::Whole;
        m_held.append({socket, whole});
        break;
    }
    case Answer::Kind::Trickle:
        socket->write(head(answer.status, answer.body.size(), answer.headers));
        // A step below 1 is raised to 1.
        trickle(socket, answer.body, std::max<qsizetype>(1, answer.trickleBytes));
        break;
    case Answer::Kind::Endless:
        // Sent with neither Content-Length nor chunked coding, so the body ends only when the
        // connection closes.
        socket->write(head(200, -1, answer.headers));
        m_endless.append(socket);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feedEndless(socket); });
        feedEndless(socket);
        break;
    }
}

void LocalHttpServer::feedEndless(QTcpSocket* socket)
{
    static const QByteArray chunk(64 * 1024, 'x');
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Keeps about 256 KiB queued by writing 64 KiB chunks until bytesToWrite reaches four chunks;
    // a chunk is counted when it is queued, not when it is delivered.
    while (socket->bytesToWrite() < 4 * chunk.size()) {
        socket->write(chunk);
        m_endlessBytes += chunk.size();
    }
}

void LocalHttpServer::trickle(QTcpSocket* socket, const QByteArray& body, qsizetype step)
{
    if (body.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // The QPointer makes a timer that fires after the socket is deleted do nothing; once the body
    // is used up, the next call closes the connection.
    QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(20, this, [this, alive, body, step] {
        if (!alive || alive->state() != QAbstractSocket::ConnectedState)
            return;
        alive->write(body.left(step));
        trickle(alive, body.mid(step), step);
    });
}

void LocalHttpServer::release()
{
    // Takes the whole list out first, so it cannot change while being walked; sockets that are
    // already gone are skipped.
    const auto held = std::exchange(m_held, {});
    for (const auto& [socket, heldAnswer] : held) {
        if (socket)
            answer(socket, heldAnswer);
    }
}

int LocalHttpServer::openEndlessAnswers() const
{
    int open = 0;
    for (const QPointer<QTcpSocket>& socket : m_endless)
        open += socket && socket->state() == QAbstractSocket::ConnectedState;
    return open;
}

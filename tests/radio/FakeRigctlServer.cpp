/*
 * Runs a local TCP server that imitates rigctl for tests. Each socket's line buffer and reply
 * counters live in m_clients. Incoming bytes are split into lines, each line is recorded, and the
 * known commands are answered after answerDelayMs, in pieces of segmentSize. Every delayed
 * callback checks QPointer and m_clients again, because the socket may have been dropped in the
 * meantime.
 */
#include "FakeRigctlServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

FakeRigctlServer::FakeRigctlServer()
{
    // By default an integer reply: hertz 7245500 gives "7245500".
    frequencyText = [](qint64 hz) { return QByteArray::number(hz); };
    connect(&m_server, &QTcpServer::newConnection, this, &FakeRigctlServer::onNewConnection);
}

FakeRigctlServer::~FakeRigctlServer()
{
    dropConnections();
}

bool FakeRigctlServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void FakeRigctlServer::dropConnections()
{
    // The loop works on a copy, and signals are cut before abort(), so the disconnected handler
    // cannot edit m_clients during the loop.
    const QList<QTcpSocket*> sockets = m_clients.keys();
    m_clients.clear();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void FakeRigctlServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++connections;
        // The socket is registered before takeOver, so taken-over connections count in
        // openConnections() and are dropped with the rest.
        m_clients.insert(socket, Client());
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_clients.remove(socket);
            socket->deleteLater();
        });
        // A taken-over socket gets no readyRead handler; its owner reads and writes it.
        if (takeOver) {
            takeOver(socket);
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    }
}

void FakeRigctlServer::onReadyRead(QTcpSocket* socket)
{
    if (!m_clients.contains(socket))
        return;
    m_clients[socket].buffer += socket->readAll();
    for (;;) {
        Client& client = m_clients[socket];
        const qsizetype end = client.buffer.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = client.buffer.left(end);
        client.buffer.remove(0, end + 1);
        lines.append(line);
        // A line that arrives while an earlier reply on this socket is still pending counts as
        // overlapping.
        if (client.unanswered > 0)
            ++overlappingRequests;
        answer(socket, line);
        // Stops once the socket has left m_clients, so a dropped client is not re-added by
        // m_clients[socket].
        if (!m_clients.contains(socket))
            return;
    }
}

void FakeRigctlServer::answer(QTcpSocket* socket, const QByteArray& line)
{
    QByteArray reply;
    if (line == "f") {
        reply = frequencyText(hertz);
    } else if (line.startsWith("F ")) {
        // Changed only when the refusal answer is not set; "F 7100000" sets hertz to 7100000.
        if (tuneAnswer == "RPRT 0")
            hertz = line.mid(2).toLongLong();
        reply = tuneAnswer;
    } else if (line.startsWith("M ")) {
        if (modeAnswer == "RPRT 0")
            mode = line.mid(2).split(' ').value(0);
        reply = modeAnswer;
    }
    // Unknown commands leave reply null. silent drops known ones too. Neither case raises
    // unanswered.
    if (reply.isNull() || silent)
        return;
    ++m_clients[socket].unanswered;
    const QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(answerDelayMs, this, [this, guard, reply] {
        if (guard && m_clients.contains(guard))
            writePieces(guard, reply + lineEnd);
    });
}

void FakeRigctlServer::writePieces(QTcpSocket* socket, QByteArray reply)
{
    // Example: "7245500\n" with segmentSize 3 goes out as "724", "550" and "0\n", 5 ms apart.
    const qsizetype size = segmentSize > 0 ? segmentSize : reply.size();
    socket->write(reply.left(size));
    socket->flush();
    reply.remove(0, size);
    if (!reply.isEmpty()) {
        const QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(5, this, [this, guard, reply] {
            if (guard && m_clients.contains(guard))
                writePieces(guard, reply);
        });
        return;
    }
    // A reply counts as answered only after its last piece is written.
    Client& client = m_clients[socket];
    --client.unanswered;
    ++client.replies;
    // The disconnected handler then removes the client.
    if (closeAfterReplies > 0 && client.replies >= closeAfterReplies)
        socket->disconnectFromHost();
}

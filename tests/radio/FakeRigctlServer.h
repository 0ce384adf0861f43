#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

// A rigctl server on 127.0.0.1 that answers `f`, `F <Hz>` and `M <mode> <passband>` the way the
// members of the rigctl family differ: integer or decimal hertz, `RPRT 1` or `RPRT -1` for a
// refusal, replies cut into several TCP segments, answers late, never, or closing the connection
// after some replies. Anything else gets no answer, as rigctld gives none to a command it does not
// know.
class FakeRigctlServer : public QObject
{
    Q_OBJECT
public:
    FakeRigctlServer();
    ~FakeRigctlServer() override;

    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    // Closes every connection from the server's end.
    void dropConnections();

    // What the radio is tuned to; an accepted `F` changes it.
    qint64 hertz = 7245500;
    // The text of the answer to `f`; by default the whole hertz.
    std::function<QByteArray(qint64 hertz)> frequencyText;
    // The answer to `F`.
    QByteArray tuneAnswer = "RPRT 0";
    // The mode (`M <mode> <passband>` sets it when the answer is `RPRT 0`) and the answer to `M`,
    // as gqrx gives it.
    QByteArray mode = "USB";
    QByteArray modeAnswer = "RPRT 0";
    QByteArray lineEnd = "\n";
    // Each reply goes out in pieces of this many bytes, 5 ms apart (0: whole).
    int segmentSize = 0;
    int answerDelayMs = 0;
    bool silent = false;
    // Closes a connection after this many replies (0: never).
    int closeAfterReplies = 0;
    // Called for every new connection instead of answering requests on it, when set.
    std::function<void(QTcpSocket*)> takeOver;

    // What was seen.
    QByteArrayList lines;
    int connections = 0;
    // Requests that came while an earlier one on the same connection was still unanswered.
    int overlappingRequests = 0;
    int openConnections() const { return int(m_clients.size()); }
    int countLines(const QByteArray& line) const { return int(lines.count(line)); }

private:
    struct Client {
        QByteArray buffer;
        int unanswered = 0;
        int replies = 0;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& line);
    void writePieces(QTcpSocket* socket, QByteArray reply);

    QTcpServer m_server;
    QHash<QTcpSocket*, Client> m_clients;
};

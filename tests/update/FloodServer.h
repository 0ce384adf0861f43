#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <thread>

// An HTTP server on 127.0.0.1 that runs in a thread of its own, so that it sends as fast as the
// loopback takes the bytes, whatever the client's event loop does. A path given an answer gets
// it whole; every other path gets an endless chunked answer of 64 KiB chunks, written in a tight
// loop until the client goes away.
class FloodServer
{
public:
    FloodServer() = default;
    ~FloodServer();
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    // Call before listen().
    void setAnswer(const QByteArray& path, const QByteArray& body) { m_answers.insert(path, body); }

    bool listen();
    QString baseUrl() const;

    // Bytes of flood sent (chunk bodies only), and how many floods the client has ended.
    qint64 floodBytesSent() const { return m_floodBytes.load(); }
    int floodsEnded() const { return m_floodsEnded.load(); }

private:
    void run();
    void serve(int fd);
    bool sendAll(int fd, const char* data, qsizetype size);

    QHash<QByteArray, QByteArray> m_answers;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_floodBytes{0};
    std::atomic<int> m_floodsEnded{0};
};

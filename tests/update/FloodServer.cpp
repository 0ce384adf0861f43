/*
 * Runs FloodServer on raw POSIX sockets. listen() binds a loopback socket on a port the kernel
 * picks, then starts run() on a thread of its own, which accepts one connection at a time and
 * hands it to serve(). Every wait is a poll of at most 50 ms, so the thread notices m_stop
 * quickly; the destructor sets it, joins the thread, and then closes the listening socket. The
 * test thread reads the atomic counters while this thread writes them.
 */
#include "FloodServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// m_stop must be set before the join, or run() would never leave its loop.
FloodServer::~FloodServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

bool FloodServer::listen()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname then reads back the port it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // On any failure no thread is started, and the socket stays in m_listenFd until the destructor
    // closes it.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listenFd, 4) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    // The thread starts only after the socket and m_port are set, so run() finds them ready.
    m_thread = std::thread([this] { run(); });
    return true;
}

QString FloodServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FloodServer::run()
{
    while (!m_stop) {
        pollfd waiting{m_listenFd, POLLIN, 0};
        // A timeout or a poll error just loops back to check m_stop again.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        serve(fd);
        ::close(fd);
    }
}

// Sends every byte, waiting up to 50 ms at a time for the socket to become writable. It returns
// false on stop, or when send fails or returns 0, as happens once the client has gone.
// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
bool FloodServer::sendAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        if (m_stop)
            return false;
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, 50) <= 0)
            continue;
        const ssize_t sent = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

void FloodServer::serve(int fd)
{
    QByteArray request;
    // Reads until the blank line that ends the headers; if the connection fails or closes first,
    // it returns without answering.
    while (!request.contains("\r\n\r\n")) {
        if (m_stop)
            return;
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, got);
    }
    // Takes the path as the second word of the request line, so GET /iphone/sked.csv HTTP/1.1
    // gives /iphone/sked.csv; a line with fewer words gives an empty path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() >= 2 ? words[1] : QByteArray();

    const auto found = m_answers.constFind(path);
    if (found != m_answers.cend()) {
        const QByteArray answer =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
            QByteArray::number(found->size()) + "\r\nConnection: close\r\n\r\n" + *found;
        sendAll(fd, answer.constData(), answer.size());
        return;
    }

    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                            "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    if (!sendAll(fd, head.constData(), head.size()))
        return;
    // Each chunk is its size in hex (10000 for 64 KiB), then the bytes; a chunk is counted only
    // after sendAll has delivered all of it.
    constexpr qsizetype chunkSize = 64 * 1024;
    const QByteArray chunk =
        QByteArray::number(chunkSize, 16) + "\r\n" + QByteArray(chunkSize, 'x') + "\r\n";
    while (sendAll(fd, chunk.constData(), chunk.size()))
        m_floodBytes += chunkSize;
    // Counted once the sending of chunks fails, whether the client closed or stop was set.
    ++m_floodsEnded;
}

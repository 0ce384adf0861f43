/*
 * Tests HttpPageSocket against two servers. The threaded FloodServer sends a flood that must be
 * cut at the page size limit. LocalHttpServer serves the size limits, a refused gzip answer, a
 * transfer deadline, and status answers with request headers. fetch() runs one Get and waits until
 * the socket is no longer busy, collecting the PageReceived and Error arguments and the highest
 * Progress count. The memory checks read the peak resident size from /proc and are skipped where
 * it cannot be reset.
 */
#include "FloodServer.h"
#include "Gzip.h"
#include "LocalHttpServer.h"

#include "app/StartupProbe.h"
#include "update/HttpPageSocket.h"

#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtTest>

using Answer = LocalHttpServer::Answer;
// Lets Answer travel through QTest data columns.
Q_DECLARE_METATYPE(LocalHttpServer::Answer)

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

// The resident memory of this process above what it was when the measure began, at its peak.
class PeakMemory
{
public:
    PeakMemory()
    {
        // Writing 5 resets the kernel's peak (VmHWM) to the present size.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // Usable only if the write is accepted; otherwise the peak is left as it was and the
        // memory checks are skipped.
        m_reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        m_start = StartupProbe::processStatusKiB("VmRSS");
    }
    bool usable() const { return m_reset && m_start > 0; }
    qint64 growthBytes() const
    {
        // For example, a VmHWM of 300000 KiB against a start of 200000 KiB gives 102400000 bytes.
        return (StartupProbe::processStatusKiB("VmHWM") - m_start) * qint64(1024);
    }

private:
    bool m_reset = false;
    long m_start = -1;
};

// Keeps the event loop's thread mostly busy, as a window with work of its own does, so that the
// network thread runs ahead of the reader.
class BusyThread
{
public:
    BusyThread()
    {
        m_timer.setInterval(5);
        // Every 5 ms the timer blocks the loop for 20 ms, so the loop spends most of its time
        // asleep.
        QObject::connect(&m_timer, &QTimer::timeout, [] { QThread::msleep(20); });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

struct Outcome {
    QList<QList<QVariant>> pages;
    QList<QList<QVariant>> errors;
    // The highest received count seen in any Progress signal.
    qint64 mostReceived = 0;
};

} // namespace

class HttpPageSocketTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void floodIsCutAtTheLimit();
    void limitHolds_data();
    void limitHolds();
    void compressedAnswerIsRefused_data();
    void compressedAnswerIsRefused();
    void trickleTimesOut();
    void statusAnswersAndRequestHeaders();

private:
    static Outcome fetch(HttpPageSocket& socket, const QString& url,
                         const HttpPageSocket::Headers& headers = {});
};

Outcome HttpPageSocketTest::fetch(HttpPageSocket& socket, const QString& url,
                                  const HttpPageSocket::Headers& headers)
{
    Outcome outcome;
    QSignalSpy pages(&socket, &HttpPageSocket::PageReceived);
    QSignalSpy errors(&socket, &HttpPageSocket::Error);
    const QMetaObject::Connection progress =
        QObject::connect(&socket, &HttpPageSocket::Progress, [&outcome](qint64 received, qint64) {
            outcome.mostReceived = std::max(outcome.mostReceived, received);
        });
    // If Get refuses at once, the outcome comes back empty.
    if (!socket.Get(url, headers))
        return outcome;
    // Waits up to 100 s; if the transfer has not ended by then, it warns and returns what did
    // arrive.
    if (!QTest::qWaitFor([&] { return !socket.isBusy(); }, 100'000))
        qWarning("the transfer did not end");
    // The lambda holds a reference to the local outcome, so it is disconnected before fetch()
    // returns.
    QObject::disconnect(progress);
    outcome.pages = pages;
    outcome.errors = errors;
    return outcome;
}

void HttpPageSocketTest::floodIsCutAtTheLimit()
{
    FloodServer server;
    QVERIFY(server.listen());
    HttpPageSocket socket;
    const qint64 limit = socket.maximumPageSize();
    QCOMPARE(limit, 16 * mebibyte);

    const PeakMemory memory;
    Outcome outcome;
    {
        const BusyThread busy;
        // The busy loop runs only during the fetch; its timer is destroyed before the checks
        // begin.
        outcome = fetch(socket, server.baseUrl() + QStringLiteral("/iphone/sked.csv"));
    }

    QCOMPARE(outcome.pages.size(), 0);
    QCOMPARE(outcome.errors.size(), 1);
    QCOMPARE(outcome.errors[0][1].toString(),
             QStringLiteral("the answer is larger than 16777216 bytes and was aborted"));
    // Progress must never have reported more than the limit.
    QVERIFY2(outcome.mostReceived <= limit, qPrintable(QString::number(outcome.mostReceived)));
    // The server did send past the limit: the cut came from the client.
    QVERIFY(server.floodBytesSent() > limit);
    // The flood ends only when the client closes, and the server's count of ended floods must
    // reach one.
    QTRY_COMPARE_WITH_TIMEOUT(server.floodsEnded(), 1, 30000);
    if (!memory.usable())
        QSKIP("the peak resident memory cannot be reset here");
    if (underAddressSanitizer)
        QSKIP("AddressSanitizer's shadow memory and quarantine are not the socket's");
    QVERIFY2(memory.growthBytes() < 64 * mebibyte,
             qPrintable(QStringLiteral("resident memory grew by %1 MiB")
                            .arg(memory.growthBytes() / double(mebibyte))));
}

void HttpPageSocketTest::limitHolds_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("accepted");

    const QByteArray atLimit(1000, 'x');
    const QByteArray overLimit(1001, 'x');
    // With a limit of 1000, exactly 1000 bytes are accepted, 1001 bytes with a Content-Length are
    // refused, and an endless answer with no length must be cut.
    QTest::newRow("at the limit") << Answer{200, atLimit} << true;
    QTest::newRow("one byte over, announced") << Answer{200, overLimit} << false;
    QTest::newRow("one byte over, not announced")
        << Answer{200, {}, Answer::Kind::Endless} << false;
}

void HttpPageSocketTest::limitHolds()
{
    QFETCH(Answer, answer);
    QFETCH(bool, accepted);

    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(QStringLiteral("/page"), answer);
    HttpPageSocket socket;
    socket.setMaximumPageSize(1000);

    const Outcome outcome = fetch(socket, server.baseUrl() + QStringLiteral("/page"));

    QVERIFY(outcome.mostReceived <= 1000);
    if (accepted) {
        QCOMPARE(outcome.errors.size(), 0);
        QCOMPARE(outcome.pages.size(), 1);
        // In the page arguments, index 1 holds the status and index 3 the body.
        QCOMPARE(outcome.pages[0][3].toByteArray(), QByteArray(1000, 'x'));
    } else {
        QCOMPARE(outcome.pages.size(), 0);
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errors[0][1].toString(),
                 QStringLiteral("the answer is larger than 1000 bytes and was aborted"));
    }
}

void HttpPageSocketTest::compressedAnswerIsRefused_data()
{
    QTest::addColumn<QByteArray>("compressed");

    QTest::newRow("small page") << Gzip::compress("EiBi\n42\n");
    // 64 MiB of zeros in about 64 KiB: inflated, four times the limit.
    QTest::newRow("bomb") << Gzip::zeros(64 * mebibyte);
}

void HttpPageSocketTest::compressedAnswerIsRefused()
{
    QFETCH(QByteArray, compressed);

    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(QStringLiteral("/v"),
                     {200, compressed, Answer::Kind::Whole, "Content-Encoding: gzip\r\n"});
    HttpPageSocket socket;

    const PeakMemory memory;
    const Outcome outcome = fetch(socket, server.baseUrl() + QStringLiteral("/v"));

    // The socket must have asked for the identity encoding.
    QCOMPARE(server.lastRequestHeaders(QStringLiteral("/v")).value("accept-encoding"),
             QByteArray("identity"));
    QCOMPARE(outcome.pages.size(), 0);
    QCOMPARE(outcome.errors.size(), 1);
    QCOMPARE(outcome.errors[0][1].toString(),
             QStringLiteral("the answer is compressed (gzip), which was not asked for"));
    // Both the small page and the bomb are refused before any body bytes are reported.
    QCOMPARE(outcome.mostReceived, 0);
    if (memory.usable())
        QVERIFY2(memory.growthBytes() < 64 * mebibyte,
                 qPrintable(QStringLiteral("resident memory grew by %1 MiB")
                                .arg(memory.growthBytes() / double(mebibyte))));
}

void HttpPageSocketTest::trickleTimesOut()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    // 200 s at one byte every 20 ms: bytes keep coming, but the whole never does in time.
    server.setAnswer(QStringLiteral("/slow"),
                     {200, QByteArray(10'000, 'x'), Answer::Kind::Trickle});
    HttpPageSocket socket;
    // The default deadline is 60 s; lowered to 300 ms, it shows up in the message as 0.3 s.
    QCOMPARE(socket.transferTimeout(), 60'000);
    socket.setTransferTimeout(300);

    const Outcome outcome = fetch(socket, server.baseUrl() + QStringLiteral("/slow"));

    QCOMPARE(outcome.pages.size(), 0);
    QCOMPARE(outcome.errors.size(), 1);
    QCOMPARE(outcome.errors[0][1].toString(),
             QStringLiteral("the transfer did not finish within 0.3 s and was aborted"));
    // Some bytes did arrive before the cut, so the deadline counts the whole transfer rather than
    // idle time.
    QVERIFY(outcome.mostReceived > 0);

    // The socket is free again, and the deadline is per transfer.
    server.setAnswer(QStringLiteral("/quick"), {200, "done"});
    const Outcome next = fetch(socket, server.baseUrl() + QStringLiteral("/quick"));
    QCOMPARE(next.pages.size(), 1);
    QCOMPARE(next.pages[0][3].toByteArray(), QByteArray("done"));
}

void HttpPageSocketTest::statusAnswersAndRequestHeaders()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(QStringLiteral("/gone"), {404, "Not Found\n"});
    server.setAnswer(QStringLiteral("/same"), {304, {}});
    HttpPageSocket socket;

    Outcome outcome = fetch(socket, server.baseUrl() + QStringLiteral("/gone"));
    QCOMPARE(outcome.errors.size(), 0);
    QCOMPARE(outcome.pages.size(), 1);
    // A 404 comes back as a page, not as an error.
    QCOMPARE(outcome.pages[0][1].toInt(), 404);
    QCOMPARE(outcome.pages[0][3].toByteArray(), QByteArray("Not Found\n"));

    const QByteArray since = "Sun, 29 Mar 2026 10:00:00 GMT";
    outcome =
        fetch(socket, server.baseUrl() + QStringLiteral("/same"), {{"If-Modified-Since", since}});
    QCOMPARE(server.lastRequestHeaders(QStringLiteral("/same")).value("if-modified-since"), since);
    QCOMPARE(outcome.errors.size(), 0);
    QCOMPARE(outcome.pages.size(), 1);
    QCOMPARE(outcome.pages[0][1].toInt(), 304);
    // A 304 comes back as a page with an empty body.
    QVERIFY(outcome.pages[0][3].toByteArray().isEmpty());
}

QTEST_MAIN(HttpPageSocketTest)
#include "tst_http_page_socket.moc"

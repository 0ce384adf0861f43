#pragma once

#include "radio/RadioLink.h"
#include "radio/RigctlReplyReader.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <chrono>
#include <optional>

class QTcpSocket;

// A receiver behind a rigctl server on the network: Hamlib's rigctld, gqrx, SDR++ or SDRangel.
// Only the commands all of them understand are used: `F <Hz>` to tune and `M <mode> 0` to set the
// mode (each answered by `RPRT n`), and `f` to read the frequency (answered by one line of hertz).
// A mode goes out before the frequency it comes with; a refused mode still lets the frequency go.
// The link reads the frequency four times a second, with never more than one request waiting for
// its answer, so every answer is paired with its request. A connection that is refused, breaks,
// falls silent or floods (more than three lines in a second that answer no request) is dropped and
// tried again after 1, 2, 4 ... up to 30 seconds, for as long as the link is open. After a tune,
// refused or not, the next frequency read is reported even when it did not change.
class RigctlLink : public RadioLink
{
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds pollInterval{250};
        // A request unanswered this long drops the connection.
        std::chrono::milliseconds answerTimeout{1000};
        // A connection not made within this time counts as a failed attempt.
        std::chrono::milliseconds connectTimeout{5000};
        // The wait before the first retry; it doubles with every failed attempt up to
        // maxRetryDelay.
        std::chrono::milliseconds firstRetryDelay{1000};
        std::chrono::milliseconds maxRetryDelay{30000};
    };

    explicit RigctlLink(QObject* parent = nullptr);
    explicit RigctlLink(const Timing& timing, QObject* parent = nullptr);
    ~RigctlLink() override;

    // Connects to rigHost:rigPort; a link already connected, or connecting, to them is kept.
    void applySettings(const Preferences& prefs) override;
    // Sends `F` with the frequency in whole hertz; waits for the answer of a read first.
    void tune(double kHz) override;
    // Sends `M AM 0`, `M USB 0` or `M LSB 0`, then, whatever its answer, the frequency.
    void tuneInMode(double kHz, BroadcastMode mode) override;
    void close() override;
    bool isWorking() const override { return isConnected(); }

    bool isConnected() const;
    // The wait before the next retry.
    std::chrono::milliseconds retryDelay() const { return m_retryDelay; }

    // The text a tune sends, `F 7245500` and LF for 7245.5 kHz.
    static QByteArray tuneCommand(double kHz);
    // The text that sets the mode, `M AM 0` and LF for AM (0: the radio's own passband); empty
    // for DRM.
    static QByteArray modeCommand(BroadcastMode mode);

private:
    enum class Request { Read, Tune, Mode };
    struct PendingTune {
        double kHz = 0;
        QByteArray command;
        // The mode to set first, and its command; empty for none.
        QString mode;
        QByteArray modeCommand;
    };

    void connectNow();
    void onConnected();
    void onReadyRead();
    void onSocketFailed();
    void onAnswerTimeout();
    void poll();
    void queueTune(double kHz, BroadcastMode mode, bool withMode);
    void sendNext();
    void send(Request request, const QByteArray& command);
    void handle(const RigctlReplyReader::Reply& reply);
    // Drops the connection and, while the link is open, tries again after the retry delay.
    void dropAndRetry(const QString& why);
    void discardSocket();
    QString endpoint() const;

    Timing m_timing;
    QString m_host;
    quint16 m_port = 0;
    bool m_open = false;
    QPointer<QTcpSocket> m_socket;
    RigctlReplyReader m_reader;
    // The requests sent and not yet answered, oldest first; at most one.
    QQueue<Request> m_expected;
    // The tune in flight (front of m_expected is Tune or Mode) and the one waiting to go. A tune
    // with a mode is in flight from its mode's request to its own answer.
    std::optional<PendingTune> m_tuneInFlight;
    std::optional<PendingTune> m_queuedTune;
    std::optional<double> m_lastReportedKHz;
    // The error status of the last failed read, 0 after a good one.
    int m_readFailure = 0;
    // Whether the server has answered since this connection was made.
    bool m_answered = false;
    // Lines that answered no request within the second m_floodWindow counts.
    QElapsedTimer m_floodWindow;
    qsizetype m_unaskedLines = 0;
    std::chrono::milliseconds m_retryDelay;
    // The retry delay before this connection's answers reset it: a flooding server backs off as a
    // silent one does.
    std::chrono::milliseconds m_retryDelayAtConnect;
    QTimer m_pollTimer;
    QTimer m_answerTimer;
    QTimer m_connectTimer;
    QTimer m_retryTimer;
};

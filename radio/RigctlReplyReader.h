#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Reads the replies of a rigctl server (rigctld, gqrx, SDR++, SDRangel) as they arrive. Lines end
// in LF, a CR before it is dropped and empty lines are skipped. Each line is a status (`RPRT n`,
// 0 for success), a frequency in hertz (`7245500` or `9650000.000000`), or something else.
// A line longer than maxLineLength is an overflow: the reader stops and the connection should be
// dropped. Since a partial line is cut off at that length, no more than maxLineLength + 1 bytes are
// ever held, far below maxBytesWithoutLineEnd.
class RigctlReplyReader
{
public:
    static constexpr qsizetype maxLineLength = 256;
    static constexpr qsizetype maxBytesWithoutLineEnd = 4096;
    // Frequencies outside this range, in kHz, are not frequencies of any receiver.
    static constexpr double minKHz = 1;
    static constexpr double maxKHz = 2'000'000;

    struct Reply {
        enum class Kind { Status, Frequency, Other };
        Kind kind = Kind::Other;
        // The n of `RPRT n`.
        int status = 0;
        double kHz = 0;
    };

    // Takes the bytes that arrived and returns the replies they completed. After an overflow it
    // returns nothing until reset().
    QList<Reply> feed(QByteArrayView bytes);
    bool overflowed() const { return m_overflowed; }
    // Forgets everything held, for a new connection.
    void reset();
    // Bytes of the line not yet ended.
    qsizetype pendingSize() const { return m_pending.size(); }

    // What one line (without its line end) says.
    static Reply classify(QByteArrayView line);

private:
    void takeLine(QByteArrayView line, QList<Reply>& replies);

    QByteArray m_pending;
    bool m_overflowed = false;
};

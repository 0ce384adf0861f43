/*
 * Splits the byte stream of a rigctl server into lines and sorts each line into a status, a
 * frequency or something else. feed keeps an unended line in m_pending across calls and hands each
 * completed line to takeLine, which drops a trailing CR, checks the length and skips empty lines.
 * classify tries the status form first and the hertz form second. Once a line is too long, the
 * overflow flag stops all parsing until reset clears it.
 */
#include "RigctlReplyReader.h"

#include <cmath>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// `RPRT` and a whole number, possibly negative, that fits an int.
bool readStatus(QByteArrayView line, int& status)
{
    const QByteArrayView prefix("RPRT");
    if (!line.startsWith(prefix))
        return false;
    QByteArrayView rest = line.sliced(prefix.size());
    // The word must be followed by a blank, so "RPRT5" is refused while "RPRT  -1" gives -1.
    if (rest.isEmpty() || !isBlank(rest.front()))
        return false;
    rest = trimmed(rest);
    bool negative = false;
    if (!rest.isEmpty() && rest.front() == '-') {
        negative = true;
        rest = rest.sliced(1);
    }
    if (rest.isEmpty())
        return false;
    // The value is held in 64 bits and checked after every digit, so "RPRT 2147483648" is refused
    // before it can wrap an int.
    qint64 value = 0;
    for (const char c : rest) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max())
            return false;
    }
    status = int(negative ? -value : value);
    return true;
}

// Digits, optionally a point and more digits: hertz, never signed, never with an exponent.
bool readHertz(QByteArrayView text, double& hertz)
{
    // Digits are counted on both sides of the point, so "." alone fails but "5." and ".5" pass;
    // "-5", "1e6" and "7245500 Hz" fail because i must reach the end.
    qsizetype i = 0;
    qsizetype digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != text.size())
        return false;
    bool ok = false;
    hertz = text.toDouble(&ok);
    return ok;
}

} // namespace

QList<RigctlReplyReader::Reply> RigctlReplyReader::feed(QByteArrayView bytes)
{
    QList<Reply> replies;
    while (!m_overflowed && !bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        // One more byte than a line may hold: room for the CR that may precede the LF.
        if (m_pending.size() + piece.size() > maxLineLength + 1) {
            m_overflowed = true;
            m_pending.clear();
            break;
        }
        if (end < 0) {
            m_pending.append(piece);
            break;
        }
        // A line wholly inside this chunk is read straight from the view; only a line split across
        // chunks is joined in m_pending.
        if (m_pending.isEmpty()) {
            takeLine(piece, replies);
        } else {
            m_pending.append(piece);
            takeLine(m_pending, replies);
            m_pending.clear();
        }
        bytes = bytes.sliced(end + 1);
    }
    return replies;
}

void RigctlReplyReader::takeLine(QByteArrayView line, QList<Reply>& replies)
{
    if (line.endsWith('\r'))
        line.chop(1);
    // After the CR is chopped, a line of 257 bytes without a CR passes the check in feed but
    // overflows here.
    if (line.size() > maxLineLength) {
        m_overflowed = true;
        return;
    }
    // A bare "\r\n" yields no reply at all.
    if (line.isEmpty())
        return;
    replies.append(classify(line));
}

void RigctlReplyReader::reset()
{
    m_pending.clear();
    m_overflowed = false;
}

RigctlReplyReader::Reply RigctlReplyReader::classify(QByteArrayView line)
{
    Reply reply;
    line = trimmed(line);
    if (readStatus(line, reply.status)) {
        reply.kind = Reply::Kind::Status;
        return reply;
    }
    double hertz = 0;
    if (readHertz(line, hertz)) {
        const double kHz = hertz / 1000;
        // Example: "9650000.000000" gives 9650 kHz, a Frequency; "500" gives 0.5 kHz, below
        // minKHz, so the reply stays Other.
        if (std::isfinite(kHz) && kHz >= minKHz && kHz <= maxKHz) {
            reply.kind = Reply::Kind::Frequency;
            reply.kHz = kHz;
        }
    }
    return reply;
}

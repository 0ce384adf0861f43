/*
 * Scans a serial byte stream for the user's trigger text, collects the reply that follows and
 * turns its leading number into a frequency in kHz. read() feeds each byte either to collect(),
 * while a reply is being gathered, or to trackTrigger(), which advances genericTriggerIndex and
 * switches collecting on after the last trigger byte. finishReply() and dropReply() both end with
 * the state reset, so matching always restarts at the trigger's first byte. setFormat() must run
 * before read() for the trigger and suffix to apply.
 */
#include "GenericReplyReader.h"

#include "radio/FrequencyRange.h"
#include "radio/GenericCommands.h"
#include "schedule/NumericText.h"

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameByte(char a, char b)
{
    return asciiLower(a) == asciiLower(b);
}

bool endsWith(QByteArrayView text, QByteArrayView end)
{
    if (text.size() < end.size())
        return false;
    const QByteArrayView tail = text.last(end.size());
    for (qsizetype i = 0; i < end.size(); ++i) {
        if (!sameByte(tail[i], end[i]))
            return false;
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether c extends the number (optional sign, digits, optional fraction) that text starts.
bool continuesNumber(QByteArrayView text, char c)
{
    if (isDigit(c))
        return true;
    if (c == '+' || c == '-')
        return text.isEmpty();
    if (c == '.')
        return !text.contains('.');
    return false;
}

bool startsWithNumber(QByteArrayView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    return i < text.size() && isDigit(text[i]);
}

} // namespace

void GenericReplyReader::setFormat(const QString& trigger, const QString& recSuffix,
                                   double freqMult)
{
    // Unchanged settings return early so a reply in progress is kept when the caller repeats the
    // same format on every read.
    if (trigger == m_triggerText && recSuffix == m_suffixText && freqMult == m_freqMult)
        return;
    m_triggerText = trigger;
    m_suffixText = recSuffix;
    m_freqMult = freqMult;
    m_trigger = trigger.toUtf8();
    m_suffix = GenericCommands::UnescapeString(recSuffix);
    dropReply();
}

QList<double> GenericReplyReader::read(QByteArrayView bytes, int* ignored)
{
    // The index is a public field; a value below 1 is raised to 1 so that index - 1 in
    // trackTrigger is never negative.
    if (genericTriggerIndex < 1)
        genericTriggerIndex = 1;
    QList<double> found;
    int dropped = 0;
    if (ignored)
        *ignored = 0;
    if (bytes.isEmpty()) {
        // Replies come in one go; a silent read in the middle of one means the radio stopped.
        if (m_collecting)
            dropReply();
        return found;
    }
    for (const char c : bytes) {
        // When collect() returns false, the byte that ended a suffixless number is not lost: it
        // falls through and is tried as the start of the next trigger.
        if (m_collecting && collect(c, found, dropped))
            continue;
        trackTrigger(c);
    }
    if (ignored)
        *ignored = dropped;
    return found;
}

void GenericReplyReader::trackTrigger(char c)
{
    const qsizetype index = genericTriggerIndex - 1;
    // With an empty trigger the index is always at or past the end, so the index stays 1 and
    // collecting never starts.
    if (index >= m_trigger.size()) {
        genericTriggerIndex = 1;
        return;
    }
    // A "^" in the trigger accepts any byte; for example, the trigger "F^" matches "FA" and also
    // "F:".
    if (m_trigger[index] != '^' && !sameByte(c, m_trigger[index])) {
        // The byte that broke the match is not tried again against the trigger's start.
        genericTriggerIndex = 1;
        return;
    }
    ++genericTriggerIndex;
    if (genericTriggerIndex > m_trigger.size()) {
        m_collecting = true;
        m_reply.clear();
    }
}

bool GenericReplyReader::collect(char c, QList<double>& found, int& ignored)
{
    if (m_suffix.isEmpty()) {
        // Without a suffix the number's own shape ends the reply: for "14.070MHz", the bytes
        // "14.070" are kept and "M" ends it.
        if (!continuesNumber(m_reply, c)) {
            finishReply(found, ignored);
            return false;
        }
        m_reply.append(c);
        if (m_reply.size() > maxReplyLength)
            dropReply();
        return true;
    }
    // With a suffix, every byte is taken, and the suffix is matched case-insensitively against the
    // tail, then cut off before parsing.
    m_reply.append(c);
    if (endsWith(m_reply, m_suffix)) {
        m_reply.chop(m_suffix.size());
        finishReply(found, ignored);
    } else if (m_reply.size() > maxReplyLength + m_suffix.size()) {
        dropReply();
    }
    return true;
}

void GenericReplyReader::finishReply(QList<double>& found, int& ignored)
{
    // A reply without a number at its start is dropped without being counted in ignored; only
    // parsed but unreceivable frequencies are counted.
    if (startsWithNumber(m_reply)) {
        // For example, the reply "14070000" with a multiplier of 0.001 gives 14070 kHz.
        const double kHz = NumericText::leadingNumber(QString::fromLatin1(m_reply)) * m_freqMult;
        if (FrequencyRange::isReceivable(kHz))
            found.append(kHz);
        else
            ++ignored;
    }
    dropReply();
}

void GenericReplyReader::dropReply()
{
    m_collecting = false;
    m_reply.clear();
    genericTriggerIndex = 1;
}

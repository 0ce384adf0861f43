#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Reads the frequency out of what a "Generic" radio sends back. The bytes are watched for the
// trigger text ("^" in it stands for any one byte, letters match in either case); after the whole
// trigger, the reply is collected up to the receive suffix, or, with no suffix, up to the first
// byte that cannot continue a number. The number at the start of the reply, times the multiplier,
// is the frequency in kHz. A reply with no number at its start is dropped, and so is one that
// breaks off: the line falls silent for a whole read before the reply ends, or the reply grows
// longer than any radio's answer. A reply whose frequency is not receivable (FrequencyRange) is
// dropped too.
class GenericReplyReader
{
public:
    static constexpr qsizetype maxReplyLength = 256;

    // The settings genericTrigger, genericRecSuffix (as typed, escapes and all) and
    // genericFreqMult. Changing them starts afresh.
    void setFormat(const QString& trigger, const QString& recSuffix, double freqMult);

    // Handles one read of the port (possibly empty) and returns the frequencies, in kHz, of the
    // replies it completed. When ignored is given, it receives the number of complete replies of
    // this read that were dropped for naming no receivable frequency.
    QList<double> read(QByteArrayView bytes, int* ignored = nullptr);

    // 1-based position in the trigger of the next byte to match; past the trigger's end while a
    // reply is being collected.
    int genericTriggerIndex = 1;

private:
    void trackTrigger(char c);
    // Takes c into the reply being collected; false when c is not part of it.
    bool collect(char c, QList<double>& found, int& ignored);
    void finishReply(QList<double>& found, int& ignored);
    void dropReply();

    QString m_triggerText;
    QString m_suffixText;
    double m_freqMult = 1;
    QByteArray m_trigger;
    QByteArray m_suffix;
    bool m_collecting = false;
    QByteArray m_reply;
};

// Generic receive path: the first line of the input is the trigger, the second the reply suffix,
// the rest arrives in reads of varying size; the multiplier is one of a few, chosen by the
// suffix's length. The trigger position stays within the trigger, the reader only returns
// receivable frequencies, and never counts more dropped replies than bytes it was given.
#include "radio/FrequencyRange.h"
#include "radio/GenericReplyReader.h"

#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\n');
    if (parts.size() < 3)
        return 0;
    const QString trigger = QString::fromLatin1(parts[0]);
    GenericReplyReader reader;
    constexpr double multipliers[] = {1.0, 0.001, -1.0, 1e-6, 1e6, 0.0};
    const double mult = multipliers[parts[1].size() % std::size(multipliers)];
    reader.setFormat(trigger, QString::fromLatin1(parts[1]), mult);
    const QByteArray stream = input.mid(parts[0].size() + parts[1].size() + 2);
    qsizetype at = 0;
    qsizetype chunk = 1;
    while (at < stream.size()) {
        const QByteArrayView piece =
            QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at));
        int ignored = -1;
        const QList<double> found = reader.read(piece, &ignored);
        if (ignored < 0 || found.size() + ignored > piece.size())
            std::abort();
        for (const double kHz : found) {
            if (!FrequencyRange::isReceivable(kHz))
                std::abort();
        }
        if (reader.genericTriggerIndex < 1 || reader.genericTriggerIndex > trigger.size() + 1)
            std::abort();
        at += chunk;
        chunk = chunk % 7 + 1;
    }
    return 0;
}

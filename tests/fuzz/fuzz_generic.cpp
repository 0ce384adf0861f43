// Generic receive path: the first line of the input is the trigger, the second the reply suffix,
// the rest arrives in reads of varying size. The trigger position stays within the trigger, the
// reader never returns a non-finite frequency.
#include "radio/GenericReplyReader.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\n');
    if (parts.size() < 3)
        return 0;
    const QString trigger = QString::fromLatin1(parts[0]);
    GenericReplyReader reader;
    reader.setFormat(trigger, QString::fromLatin1(parts[1]), 0.001);
    const QByteArray stream = input.mid(parts[0].size() + parts[1].size() + 2);
    qsizetype at = 0;
    qsizetype chunk = 1;
    while (at < stream.size()) {
        for (const double kHz :
             reader.read(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at)))) {
            if (!std::isfinite(kHz))
                std::abort();
        }
        if (reader.genericTriggerIndex < 1 || reader.genericTriggerIndex > trigger.size() + 1)
            std::abort();
        at += chunk;
        chunk = chunk % 7 + 1;
    }
    return 0;
}

// Any datagram on the SdrDx report port: every frequency handed on is receivable, and each "freq"
// field gives at most one frequency or one ignored value.
#include "radio/FrequencyRange.h"
#include "radio/SdrDxProtocol.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char*>(data),
                                  static_cast<qsizetype>(size));
    int ignored = -1;
    const QList<double> found = SdrDxProtocol::reportedFrequencies(datagram, &ignored);
    if (ignored < 0 || found.size() + ignored > datagram.count('|') + 1)
        std::abort();
    for (const double kHz : found) {
        if (!FrequencyRange::isReceivable(kHz))
            std::abort();
    }
    if (SdrDxProtocol::reportedFrequencies(datagram) != found)
        std::abort();
    return 0;
}

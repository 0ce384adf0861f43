// Any datagram on the SdrDx report port: every frequency handed on is finite, and there is at most
// one per "freq" field.
#include "radio/SdrDxProtocol.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char*>(data),
                                  static_cast<qsizetype>(size));
    const QList<double> found = SdrDxProtocol::reportedFrequencies(datagram);
    if (found.size() > datagram.count('|') + 1)
        std::abort();
    for (const double kHz : found) {
        if (!std::isfinite(kHz))
            std::abort();
    }
    return 0;
}

// Any byte stream from a CI-V bus: the parser stays in its states, never stores more than 200 data
// bytes, and only reports finite frequencies.
#include "radio/CivParser.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CivParser parser;
    for (size_t i = 0; i < size; ++i) {
        const std::optional<double> kHz = parser.ParseByte(data[i]);
        if (parser.parseState < 0 || parser.parseState > 5 || parser.parseMsgLength < 0 ||
            parser.parseMsgLength > CivParser::maxStoredLength)
            std::abort();
        if (kHz && !std::isfinite(*kHz))
            std::abort();
    }
    return 0;
}

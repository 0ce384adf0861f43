// Any byte stream from a CI-V bus: the parser stays in its states, never stores more than 200 data
// bytes, and only reports receivable frequencies from replies of 4 or 5 BCD bytes; once it knows
// the radio's address (taken from the first byte when that is below 0x80), only from that address.
#include "radio/CivCodec.h"
#include "radio/CivParser.h"
#include "radio/FrequencyRange.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CivParser parser;
    const bool addressKnown = size > 0 && data[0] < 0x80;
    if (addressKnown)
        parser.setRadioAddress(data[0]);
    int ignored = 0;
    for (size_t i = 0; i < size; ++i) {
        const std::optional<double> kHz = parser.ParseByte(data[i]);
        if (parser.parseState < 0 || parser.parseState > 5 || parser.parseMsgLength < 0 ||
            parser.parseMsgLength > CivParser::maxStoredLength)
            std::abort();
        if (parser.ignoredReplies < ignored || parser.ignoredReplies > ignored + 1)
            std::abort();
        ignored = parser.ignoredReplies;
        if (!kHz)
            continue;
        if (!FrequencyRange::isReceivable(*kHz))
            std::abort();
        if (parser.parseMsgLength != 4 && parser.parseMsgLength != 5)
            std::abort();
        for (int k = 0; k < parser.parseMsgLength; ++k) {
            if (!CivCodec::isBcd(parser.parseMsg[k]))
                std::abort();
        }
        if (addressKnown && parser.parseFromID != data[0])
            std::abort();
    }
    return 0;
}

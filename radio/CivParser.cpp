/*
 * Recognises read-frequency replies in the byte stream from the radio with a six-state machine. It
 * reads two preambles, the destination, the source and the command, then data bytes up to the end
 * byte, where the stored data is checked and decoded.
 */
#include "CivParser.h"

#include "radio/CivCodec.h"
#include "radio/FrequencyRange.h"

void CivParser::setRadioAddress(int address)
{
    m_radioAddress = address & 0xFF;
}

std::optional<double> CivParser::ParseByte(int b)
{
    // 0xFC anywhere restarts the machine; state 0 then ignores it because it is not a preamble.
    if (b == CivCodec::resetByte)
        parseState = 0;

    switch (parseState) {
    case 0:
        if (b == CivCodec::preamble)
            parseState = 1;
        break;
    case 1:
        parseState = b == CivCodec::preamble ? 2 : 0;
        break;
    case 2:
        parseToID = b;
        parseState = 3;
        break;
    case 3:
        parseFromID = b;
        parseState = 4;
        break;
    case 4:
        parseCmd = b;
        parseMsgLength = 0;
        parseState = 5;
        break;
    case 5: {
        if (b == CivCodec::endOfMessage) {
            parseState = 0;
            // A frame to any other address, such as a request to the radio seen on the shared bus,
            // ends with neither a result nor a count.
            if (parseToID != CivCodec::controllerAddress)
                break;
            const std::optional<double> kHz = ParseMessage();
            if (!kHz && parseCmd == CivCodec::readFrequencyCommand)
                ++ignoredReplies;
            return kHz;
        }
        parseMsg[parseMsgLength] = b;
        if (parseMsgLength < maxStoredLength)
            ++parseMsgLength;
        break;
    }
    default:
        parseState = 0;
        break;
    }
    return std::nullopt;
}

std::optional<double> CivParser::ParseMessage() const
{
    if (parseCmd != CivCodec::readFrequencyCommand)
        return std::nullopt;
    if (m_radioAddress && parseFromID != *m_radioAddress)
        return std::nullopt;
    if (parseMsgLength != 4 && parseMsgLength != 5)
        return std::nullopt;
    for (int i = 0; i < parseMsgLength; ++i) {
        if (!CivCodec::isBcd(parseMsg[i]))
            return std::nullopt;
    }
    const double kHz = ParseFreq();
    if (!FrequencyRange::isReceivable(kHz))
        return std::nullopt;
    return kHz;
}

double CivParser::ParseFreq() const
{
    double a = 0;
    for (int i = 0; i < parseMsgLength; ++i)
        a = a / 100 + CivCodec::ConvertBack(parseMsg[i]);
    return parseMsgLength == 4 ? a * 1000 : a * 100000;
}

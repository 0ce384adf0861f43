/*
 * Builds the CI-V request frames (set frequency, set mode, read frequency) from the preamble, the
 * radio's address, the controller's address, the command, its data and the end byte. It also packs
 * and unpacks the BCD digit pairs those frames carry.
 */
#include "CivCodec.h"

#include <cmath>

namespace CivCodec {

namespace {

// The address goes on the bus as one byte; a larger value from elsewhere sends its low byte.
char addressByte(int civAddress)
{
    return static_cast<char>(civAddress & 0xFF);
}

} // namespace

char Convert(int value)
{
    // The value is reduced into 0..99 even when negative, so -1 gives 99. Adding 6 for each ten
    // moves the tens digit into the high half-byte: 65 + 36 = 101 = 0x65.
    const int n = ((value % 100) + 100) % 100;
    return static_cast<char>(n + 6 * (n / 10));
}

int ConvertBack(int byte)
{
    // Undoes Convert: 0x65 is 101, and 101 - 6 * 6 = 65.
    return byte - 6 * (byte / 16);
}

bool isBcd(int byte)
{
    return byte >= 0 && byte <= 0x99 && (byte & 0x0F) <= 9;
}

QByteArray setFrequencyFrame(double kHz, int civAddress, int civBytes)
{
    // The frequency to the hertz, in pairs of decimal digits from the lowest: 7245.5 kHz is
    // 07 24 55 00 (7 245 500 Hz). Only the five lowest pairs go on the line.
    constexpr double fiveDigitPairs = 1e10;
    const double hertz = kHz * 1000;
    qint64 rest = 0;
    if (std::isfinite(hertz) && hertz > 0) {
        // fmod keeps the lowest ten decimal digits: 7245.5 kHz gives 7245500 Hz, whose pairs from
        // the lowest are 00, 55, 24, 07, 00.
        rest = std::llround(std::fmod(hertz, fiveDigitPairs));
        if (rest >= qint64(fiveDigitPairs))
            rest = 0;
    }
    int pairs[5];
    for (int& pair : pairs) {
        pair = int(rest % 100);
        rest /= 100;
    }

    QByteArray frame;
    frame.reserve(11);
    frame.append(char(preamble)).append(char(preamble)).append(addressByte(civAddress));
    frame.append(char(controllerAddress)).append(char(setFrequencyCommand));
    for (int k = 0; k < 4; ++k)
        frame.append(Convert(pairs[k]));
    // The fifth pair holds the hundred-megahertz and gigahertz digits; four-byte frames leave it
    // out.
    if (civBytes == 5)
        frame.append(Convert(pairs[4]));
    frame.append(char(endOfMessage));
    return frame;
}

QByteArray setModeFrame(BroadcastMode mode, int civAddress)
{
    char modeByte = 0;
    switch (mode) {
    case BroadcastMode::LSB:
        modeByte = 0x00;
        break;
    case BroadcastMode::USB:
        modeByte = 0x01;
        break;
    case BroadcastMode::AM:
        modeByte = 0x02;
        break;
    // DRM gets no frame at all, so callers receive an empty array.
    case BroadcastMode::DRM:
        return {};
    }
    QByteArray frame;
    frame.append(char(preamble)).append(char(preamble)).append(addressByte(civAddress));
    frame.append(char(controllerAddress)).append(char(setModeCommand)).append(modeByte);
    frame.append(char(endOfMessage));
    return frame;
}

QByteArray readFrequencyFrame(int civAddress)
{
    QByteArray frame;
    frame.append(char(preamble)).append(char(preamble)).append(addressByte(civAddress));
    frame.append(char(controllerAddress)).append(char(readFrequencyCommand));
    frame.append(char(endOfMessage));
    return frame;
}

QString hexText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        text += myhex(static_cast<unsigned char>(byte));
        text += QLatin1Char(' ');
    }
    return text;
}

} // namespace CivCodec

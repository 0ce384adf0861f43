#include "CivCodec.h"

#include "schedule/NumericText.h"

#include <cmath>

namespace CivCodec {

namespace {

// The address goes on the bus as one byte; a larger value from elsewhere sends its low byte.
char addressByte(int civAddress)
{
    return static_cast<char>(civAddress & 0xFF);
}

// The whole-number part of a digit pair computed in floating point, as an int.
int wholePart(double value)
{
    return std::isfinite(value) ? NumericText::truncateToInt(std::floor(value)) : 0;
}

} // namespace

char Convert(int value)
{
    const int n = ((value % 100) + 100) % 100;
    return static_cast<char>(n + 6 * (n / 10));
}

int ConvertBack(int byte)
{
    return byte - 6 * (byte / 16);
}

bool isBcd(int byte)
{
    return byte >= 0 && byte <= 0x99 && (byte & 0x0F) <= 9;
}

QByteArray setFrequencyFrame(double kHz, int civAddress, int civBytes)
{
    // The steps and their order are those the radios have always been tuned with; the added
    // 5e-8 (50 Hz) keeps a whole kilohertz from falling just below itself.
    double y = ((kHz / 1000) / 1000 + 0.00000005) * 10;
    const int n = wholePart(y);
    y = (y - std::floor(y)) * 100;
    const int o = wholePart(y);
    y = (y - std::floor(y)) * 100;
    const int p = wholePart(y);
    y = (y - std::floor(y)) * 100;
    const int q = wholePart(y);
    const int r = wholePart((y - std::floor(y)) * 100);

    QByteArray frame;
    frame.reserve(11);
    frame.append(char(preamble)).append(char(preamble)).append(addressByte(civAddress));
    frame.append(char(controllerAddress)).append(char(setFrequencyCommand));
    frame.append(Convert(r)).append(Convert(q)).append(Convert(p)).append(Convert(o));
    if (civBytes == 5)
        frame.append(Convert(n));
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

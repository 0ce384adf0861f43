/*
 * Converts the CI-V address between its stored number and the hexadecimal text of the
 * configuration window, and tells which addresses can be used.
 */
#include "CivAddress.h"

#include "schedule/NumericText.h"

namespace CivAddress {

bool isUsableAddress(int address)
{
    constexpr int collision = 0xFC;
    constexpr int endOfMessage = 0xFD;
    constexpr int preamble = 0xFE;
    // Only 0x00 to 0xFF minus the three framing bytes: 253 of the 256 values.
    return address >= 0x00 && address <= 0xFF && address != collision && address != endOfMessage &&
           address != preamble;
}

QString myhex(int value)
{
    // A negative value shows its 32-bit two's complement, as a byte count would never be.
    const QString digits = QString::number(static_cast<quint32>(value), 16).toUpper();
    return digits.size() < 2 ? QLatin1Char('0') + digits : digits;
}

int FromHex(QStringView text)
{
    const QStringView firstTwo = text.left(2);
    if (firstTwo.size() == 2)
        return FromHexDigit(firstTwo.left(1)) * 16 + FromHexDigit(firstTwo.mid(1, 1));
    return FromHexDigit(firstTwo);
}

int FromHexDigit(QStringView character)
{
    const QString upper = character.toString().toUpper();
    // A to F map to 10 to 15; any other character goes to leadingInt.
    if (upper.size() == 1 && upper.at(0) >= QLatin1Char('A') && upper.at(0) <= QLatin1Char('F'))
        return upper.at(0).unicode() - 'A' + 10;
    return NumericText::leadingInt(upper);
}

} // namespace CivAddress

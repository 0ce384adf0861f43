#pragma once

#include <QString>
#include <QStringView>

// The CI-V address setting as the configuration window shows and reads it, and which addresses a
// radio can have.
namespace CivAddress {

// Whether a radio can be reached at this CI-V address: one byte that is not one of the bytes that
// frame a message (0xFC collision, 0xFD end, 0xFE preamble); a radio there would break the framing
// of every message to and from it.
bool isUsableAddress(int address);

// Hexadecimal text of a value, at least two digits, upper case: 5 gives "05", 256 gives "100".
QString myhex(int value);

// The number of the first two characters read as hexadecimal digits ("5e" gives 94, "123" gives
// 18); a text of fewer than two characters is read as one digit.
int FromHex(QStringView text);

// One hexadecimal digit, either case; anything that is not a digit gives 0.
int FromHexDigit(QStringView character);

} // namespace CivAddress

#pragma once

#include "schedule/BroadcastMode.h"
#include "settings/CivAddress.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// Icom CI-V frames as this application sends them, and the small hexadecimal helpers the serial
// logs and the configuration window use.
namespace CivCodec {

constexpr int preamble = 0xFE;
constexpr int endOfMessage = 0xFD;
constexpr int controllerAddress = 0xEA;
constexpr int resetByte = 0xFC;
constexpr int readFrequencyCommand = 0x03;
constexpr int setFrequencyCommand = 0x05;
constexpr int setModeCommand = 0x06;

// Two decimal digits packed into one BCD byte: 65 gives 0x65. Only the last two decimal digits of
// a value outside 0..99 are packed, so the byte never collides with a frame byte.
char Convert(int value);

// A BCD byte back to its value, without checking the half-bytes: 0x99 gives 99, 0x1A gives 20.
int ConvertBack(int byte);

// Whether byte (0..255) is a BCD digit pair: both half-bytes 0 to 9.
bool isBcd(int byte);

// The address helpers the configuration and the logs share.
using CivAddress::FromHex;
using CivAddress::FromHexDigit;
using CivAddress::isUsableAddress;
using CivAddress::myhex;

// FE FE <address> EA 05 <4 or 5 frequency bytes> FD for a frequency in kHz; 5 bytes only when
// civBytes is 5. The frequency is sent to the hertz, rounded; 0 for one that is not a number or
// not above 0.
QByteArray setFrequencyFrame(double kHz, int civAddress, int civBytes);

// FE FE <address> EA 06 <mode> FD: mode 00 for LSB, 01 for USB, 02 for AM; the radio keeps its
// filter. Empty for DRM, which no CI-V mode receives.
QByteArray setModeFrame(BroadcastMode mode, int civAddress);

// FE FE <address> EA 03 FD.
QByteArray readFrequencyFrame(int civAddress);

// Each byte as myhex gives it, followed by one space.
QString hexText(QByteArrayView bytes);

} // namespace CivCodec

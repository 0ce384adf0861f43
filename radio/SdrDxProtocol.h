#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The two datagrams exchanged with the SdrDx receiver program.
namespace SdrDxProtocol {

// The tuning datagram: "freq:", the frequency in whole hertz (kHz × 1000 rounded; no sign, so a
// negative or undefined frequency gives 0) and one NUL byte.
QByteArray tuningDatagram(double kHz);

// The frequencies, in kHz, of a report: "|"-separated key:value fields; every field whose key is
// "freq" (in any letter case) gives the number at the start of its value, in hertz, divided by
// 1000. A field whose value is no receivable frequency (FrequencyRange: no number, a sign, NaN,
// too small or too large) is skipped and counted in *ignored when that is given.
QList<double> reportedFrequencies(QByteArrayView datagram, int* ignored = nullptr);

} // namespace SdrDxProtocol

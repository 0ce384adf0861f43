#pragma once

#include "schedule/BroadcastMode.h"
#include "settings/Preferences.h"

#include <QByteArray>
#include <QList>
#include <QStringView>
#include <optional>

// The command texts of a "Generic" radio: backslash escapes and the set-frequency command.
namespace GenericCommands {

// The bytes a command text stands for. "\n", "\r", "\a", "\b", "\t", "\v", "\f" (letters in either
// case) give the control bytes 10, 13, 7, 8, 9, 11, 12 and "\\" one backslash; a backslash with any
// other character, or at the very end, is dropped with it. Other characters are written as UTF-8,
// so ASCII text gives one byte a character.
QByteArray UnescapeString(QStringView text);

// The number of a set-frequency command for a value already multiplied into the radio's unit:
// format "d" (either case) the whole part with zeros in front up to ten digits (longer numbers
// whole, a minus sign in front of negative ones); "f" the shortest decimal text that reads back to
// the same value, never with an exponent. Not a number or infinite: empty. Any other format: no
// number at all (nullopt).
std::optional<QByteArray> frequencyNumber(double value, QStringView format);

// The packets of a set-frequency command for kHz, each written on its own: the unescaped
// genericSetFreqCmd, the number (only for the formats above), the unescaped genericSuffix.
QList<QByteArray> setFrequencyPackets(double kHz, const Preferences& prefs);

// The packets that set the radio's mode, each written on its own: the unescaped genericAmCmd,
// genericUsbCmd or genericLsbCmd, then the unescaped genericSuffix. None when that command is
// empty, and none for DRM.
QList<QByteArray> setModePackets(BroadcastMode mode, const Preferences& prefs);

} // namespace GenericCommands

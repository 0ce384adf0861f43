/*
 * Turns a Generic radio's command texts from the preferences into the byte packets written to it.
 * Escapes are resolved, the frequency is scaled by the preference's multiplier and written as a
 * number in the chosen format, and each command is followed by the suffix.
 */
#include "GenericCommands.h"

#include <QLocale>
#include <QString>
#include <cmath>

namespace GenericCommands {

QByteArray UnescapeString(QStringView text)
{
    // Every escape yields an ASCII character, so the text can be built first and encoded once.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            result.append(c);
            continue;
        }
        // A backslash at the very end is dropped and ends the text.
        if (++i == text.size())
            break;
        // The character is lowered first, so "\N" means a newline too; the default case drops both
        // characters.
        switch (text[i].toLower().unicode()) {
        case u'n':
            result.append(QChar(10));
            break;
        case u'r':
            result.append(QChar(13));
            break;
        case u'a':
            result.append(QChar(7));
            break;
        case u'b':
            result.append(QChar(8));
            break;
        case u't':
            result.append(QChar(9));
            break;
        case u'v':
            result.append(QChar(11));
            break;
        case u'f':
            result.append(QChar(12));
            break;
        case u'\\':
            result.append(u'\\');
            break;
        default:
            break;
        }
    }
    return result.toUtf8();
}

std::optional<QByteArray> frequencyNumber(double value, QStringView format)
{
    const bool whole = format.compare(u"d", Qt::CaseInsensitive) == 0;
    const bool decimal = format.compare(u"f", Qt::CaseInsensitive) == 0;
    if (!whole && !decimal)
        return std::nullopt;
    // A value that is not a number or is infinite gives an empty packet rather than nullopt, so
    // the caller still writes one.
    if (!std::isfinite(value))
        return QByteArray();
    if (decimal)
        return QString::number(value, 'f', QLocale::FloatingPointShortest).toLatin1();

    // Formatted from the Double itself, so numbers beyond any integer type are written whole too.
    const double truncated = std::trunc(value);
    QByteArray digits = QByteArray::number(std::fabs(truncated), 'f', 0);
    // The digits are padded to ten before the sign goes on: 7245500 gives "0007245500", and -12.7
    // gives "-0000000012".
    if (digits.size() < 10)
        digits.prepend(QByteArray(10 - digits.size(), '0'));
    if (truncated < 0)
        digits.prepend('-');
    return digits;
}

QList<QByteArray> setFrequencyPackets(double kHz, const Preferences& prefs)
{
    QList<QByteArray> packets{UnescapeString(prefs.genericSetFreqCmd)};
    // A format other than d or f leaves the number out, so only the command and the suffix are
    // sent.
    if (const auto number = frequencyNumber(kHz * prefs.genericSetMult, prefs.genericFormat))
        packets.append(*number);
    packets.append(UnescapeString(prefs.genericSuffix));
    return packets;
}

QList<QByteArray> setModePackets(BroadcastMode mode, const Preferences& prefs)
{
    const QString* command = nullptr;
    switch (mode) {
    case BroadcastMode::AM:
        command = &prefs.genericAmCmd;
        break;
    case BroadcastMode::USB:
        command = &prefs.genericUsbCmd;
        break;
    case BroadcastMode::LSB:
        command = &prefs.genericLsbCmd;
        break;
    case BroadcastMode::DRM:
        break;
    }
    // DRM leaves command null, and an empty preference sends nothing, not even the suffix.
    if (!command || command->isEmpty())
        return {};
    return {UnescapeString(*command), UnescapeString(prefs.genericSuffix)};
}

} // namespace GenericCommands

#pragma once

#include "settings/Preferences.h"

#include <QByteArray>
#include <QString>

// The binary layout of the preferences file "Orbelle Prefs": eight header Int32 (0, 0, 0, 0, 0, 0,
// 0, 1), then the settings in a fixed order; settings added later are appended at the end, so an
// older file is a prefix of a newer one. Int32 and Double are big-endian, a Boolean is one byte
// (1 or 0; any non-zero byte reads as true), a String is one length byte and that many bytes of
// UTF-8. There are no separators, no length and no checksum.
class PrefsFile
{
public:
    static QString fileName() { return QStringLiteral("Orbelle Prefs"); }

    static QByteArray encode(const Preferences& prefs);

    // The header is ignored. Every field read whole is used; a file that ends early (or is empty)
    // leaves each field it does not hold at its value in Preferences::defaults().
    static Preferences decode(const QByteArray& bytes);

    // The UTF-8 of a text, cut to at most maxBytes at a character boundary.
    static QByteArray utf8Prefix(const QString& text, qsizetype maxBytes = 255);
};

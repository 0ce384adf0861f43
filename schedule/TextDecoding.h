#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TextDecoding {

// Valid UTF-8 is read as UTF-8 (a leading byte order mark dropped); anything else as Windows-1252,
// which is what EiBi's ISO-8859-1 files hold in practice.
QString decodeUtf8OrWindows1252(const QByteArray& bytes);

// The same rule in parts, for a reader that decodes a line at a time.
enum class Encoding { Utf8, Windows1252 };
Encoding encodingOf(const QByteArray& bytes);
// Decodes whole characters into out, which has room for bytes.size() code units; returns the end.
// A byte order mark is kept: only one at the very start of a text is not part of it.
QChar* decodeInto(QByteArrayView bytes, Encoding encoding, QChar* out);

} // namespace TextDecoding

#pragma once

#include <QByteArray>
#include <QString>

namespace TextDecoding {

// Valid UTF-8 is read as UTF-8 (a leading byte order mark dropped); anything else as Windows-1252,
// which is what EiBi's ISO-8859-1 files hold in practice.
QString decodeUtf8OrWindows1252(const QByteArray& bytes);

} // namespace TextDecoding

/*
 * Decodes bytes to UTF-16 under one encoding chosen for the whole array: strict UTF-8 when every
 * sequence checks out, Windows-1252 otherwise, so one bad byte anywhere switches all of it.
 * encodingOf makes the choice once, and decodeInto applies it to any slice;
 * decodeUtf8OrWindows1252 does both for a whole text.
 */
#include "TextDecoding.h"

#include <QStringDecoder>

namespace TextDecoding {

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes keep their ISO-8859-1 control character.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more;
        char32_t cp;
        // Lead bytes C0, C1 and F5 to FF can only start overlong or out-of-range forms, and a
        // stray continuation byte 80 to BF starts nothing, so each of them fails at once.
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A lead and its continuation bytes need more + 1 bytes: a two-byte lead as the very last
        // byte leaves end - p = 1 and fails.
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += more + 1;
    }
    return true;
}

} // namespace

Encoding encodingOf(const QByteArray& bytes)
{
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

QChar* decodeInto(QByteArrayView bytes, Encoding encoding, QChar* out)
{
    if (encoding == Encoding::Utf8) {
        // Stateless: each slice is decoded on its own. ConvertInitialBom turns a leading mark into
        // U+FEFF instead of skipping it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        return decoder.appendToBuffer(out, bytes);
    }
    // One code unit per byte: 0x80 to 0x9F go through the table, and every other byte stands for
    // its own value.
    for (const char byte : bytes) {
        const auto u = static_cast<unsigned char>(byte);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? windows1252High[u - 0x80] : char16_t(u));
    }
    return out;
}

QString decodeUtf8OrWindows1252(const QByteArray& bytes)
{
    const Encoding encoding = encodingOf(bytes);
    // Sized for one unit per byte, the most either encoding yields, then cut to what was written.
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(decodeInto(bytes, encoding, text.data()) - text.constData());
    if (encoding == Encoding::Utf8 && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace TextDecoding

/*
 * Converts Preferences to the binary preferences layout and back, walking PrefsField::fileOrder()
 * in the same order both ways. On the way out, Writer appends each field's value in big-endian
 * form, with the encoding chosen by the variant alternative the field yields. On the way in,
 * Reader takes bytes from a moving cursor, and decode stops at the first field the bytes cannot
 * fill. Strings are cut by utf8Prefix, so their single length byte can always hold their size.
 */
#include "PrefsFile.h"

#include "PrefsField.h"

#include <QtEndian>
#include <bit>
#include <optional>

namespace {

// Appends each encoded field to one growing byte array, and bytes() returns everything written so
// far.
class Writer
{
public:
    void int32(qint32 value)
    {
        char bytes[4];
        qToBigEndian(value, bytes);
        m_out.append(bytes, 4);
    }
    void real(double value)
    {
        char bytes[8];
        // The double's bits are written as a big-endian 64-bit integer, so its byte order is the
        // same as Int32's and does not depend on the host.
        qToBigEndian(std::bit_cast<quint64>(value), bytes);
        m_out.append(bytes, 8);
    }
    void boolean(bool value) { m_out.append(value ? '\1' : '\0'); }
    void string(const QString& value)
    {
        // utf8Prefix caps the text at 255 bytes, so its size fits the length byte. Read back as
        // unsigned char, a length of 255 is still 255.
        const QByteArray utf8 = PrefsFile::utf8Prefix(value);
        m_out.append(static_cast<char>(utf8.size()));
        m_out.append(utf8);
    }
    void value(const PrefsField::Value& value)
    {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The variant alternative picks the encoding, so a field is encoded by the type
                // its member or constant actually has.
                if constexpr (std::is_same_v<T, int>)
                    int32(v);
                else if constexpr (std::is_same_v<T, double>)
                    real(v);
                else if constexpr (std::is_same_v<T, bool>)
                    boolean(v);
                else
                    string(v);
            },
            value);
    }
    QByteArray bytes() const { return m_out; }

private:
    QByteArray m_out;
};

// Reads fields one after another; once a field is cut short, it and every later one give nothing.
class Reader
{
public:
    // Keeps a reference, not a copy, so the array must outlive the Reader. decode's argument does,
    // for the length of the call.
    explicit Reader(const QByteArray& bytes) : m_in(bytes) {}

    std::optional<qint32> int32()
    {
        const char* p = take(4);
        if (!p)
            return std::nullopt;
        return qFromBigEndian<qint32>(p);
    }
    std::optional<double> real()
    {
        const char* p = take(8);
        if (!p)
            return std::nullopt;
        return std::bit_cast<double>(qFromBigEndian<quint64>(p));
    }
    std::optional<bool> boolean()
    {
        const char* p = take(1);
        if (!p)
            return std::nullopt;
        return *p != 0;
    }
    std::optional<QString> string()
    {
        const char* length = take(1);
        if (!length)
            return std::nullopt;
        // The length byte is read as unsigned, giving 0 to 255. A length of 0 takes no bytes and
        // gives an empty string.
        const qsizetype n = static_cast<unsigned char>(*length);
        const char* p = take(n);
        if (!p)
            return std::nullopt;
        return QString::fromUtf8(p, n);
    }

    std::optional<PrefsField::Value> value(PrefsField::Type type)
    {
        switch (type) {
        case PrefsField::Type::Int32:
            return int32();
        case PrefsField::Type::Double:
            return real();
        case PrefsField::Type::Boolean:
            return boolean();
        case PrefsField::Type::String:
            return string();
        }
        // Reached only for a Type value outside the four cases.
        return std::nullopt;
    }

private:
    const char* take(qsizetype n)
    {
        // m_pos never passes the size, so the subtraction never goes negative. For example, with
        // 10 bytes at position 8 a request for 4 sees 2 < 4 and fails. m_failed then makes every
        // later take fail too, even one short enough to fit.
        if (m_failed || m_in.size() - m_pos < n) {
            m_failed = true;
            return nullptr;
        }
        const char* p = m_in.constData() + m_pos;
        m_pos += n;
        return p;
    }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

} // namespace

QByteArray PrefsFile::utf8Prefix(const QString& text, qsizetype maxBytes)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes)
        return utf8;
    qsizetype cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut falls before a character's lead byte.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    utf8.truncate(cut);
    return utf8;
}

QByteArray PrefsFile::encode(const Preferences& p)
{
    Writer w;
    for (const PrefsField& field : PrefsField::fileOrder())
        w.value(field.valueIn(p));
    return w.bytes();
}

Preferences PrefsFile::decode(const QByteArray& bytes)
{
    Preferences p = Preferences::defaults();
    Reader r(bytes);
    for (const PrefsField& field : PrefsField::fileOrder()) {
        // Header constants are read like any Int32 and then discarded by store, so their values in
        // the file are never checked.
        const std::optional<PrefsField::Value> value = r.value(field.type());
        // The first field cut short ends decoding, and every field from it on keeps its default.
        if (!value)
            break;
        field.store(p, *value);
    }
    return p;
}

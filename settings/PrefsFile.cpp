#include "PrefsFile.h"

#include <QtEndian>
#include <bit>
#include <optional>

namespace {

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
        qToBigEndian(std::bit_cast<quint64>(value), bytes);
        m_out.append(bytes, 8);
    }
    void boolean(bool value) { m_out.append(value ? '\1' : '\0'); }
    void string(const QString& value)
    {
        const QByteArray utf8 = PrefsFile::utf8Prefix(value);
        m_out.append(static_cast<char>(utf8.size()));
        m_out.append(utf8);
    }
    QByteArray bytes() const { return m_out; }

private:
    QByteArray m_out;
};

// Reads fields one after another; once a field is cut short, it and every later one give nothing.
class Reader
{
public:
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
        const qsizetype n = static_cast<unsigned char>(*length);
        const char* p = take(n);
        if (!p)
            return std::nullopt;
        return QString::fromUtf8(p, n);
    }

private:
    const char* take(qsizetype n)
    {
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

template <typename T> void assign(T& field, std::optional<T> value)
{
    if (value)
        field = *value;
}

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
    for (int i = 0; i < 7; ++i)
        w.int32(0);
    w.int32(1);
    w.int32(p.prefSdrDxUdpTxPort);
    w.int32(p.prefSdrDxUdpRxPort);
    w.int32(p.UTCoffset);
    w.string(p.ourSerialPortName);
    w.int32(p.baudRate);
    w.int32(p.civAddress);
    w.int32(p.civBytes);
    w.string(p.radioInterfaceType);
    w.boolean(p.prefsScrollEntriesWhenRadioTuned);
    w.int32(p.minFreq);
    w.int32(p.maxFreq);
    w.boolean(p.debugInHex);
    w.string(p.genericCloseCmd);
    w.string(p.genericFormat);
    w.real(p.genericFreqMult);
    w.string(p.genericOpenCmd);
    w.string(p.genericPollCmd);
    w.string(p.genericSetFreqCmd);
    w.real(p.genericSetMult);
    w.string(p.genericSuffix);
    w.string(p.genericTrigger);
    w.string(p.genericRecSuffix);
    w.boolean(p.autoCheckForNewSked);
    w.int32(p.currentVersion);
    w.string(p.rigHost);
    w.int32(p.rigPort);
    w.boolean(p.autoDownloadSeasons);
    w.string(p.downloadedSeason);
    w.string(p.downloadedAt);
    w.string(p.downloadedLastModified);
    w.string(p.downloadedFileStamp);
    w.boolean(p.useDaysAndDates);
    w.int32(p.mainWindowX);
    w.int32(p.mainWindowY);
    w.int32(p.mainWindowWidth);
    w.int32(p.mainWindowHeight);
    w.boolean(p.mainWindowMaximized);
    w.string(p.listColumnWidths);
    w.string(p.openedSeason);
    w.string(p.openedFileStamp);
    w.int32(p.listSortColumn);
    w.boolean(p.listSortDescending);
    return w.bytes();
}

Preferences PrefsFile::decode(const QByteArray& bytes)
{
    Preferences p = Preferences::defaults();
    Reader r(bytes);
    for (int i = 0; i < 8; ++i)
        r.int32();
    assign(p.prefSdrDxUdpTxPort, r.int32());
    assign(p.prefSdrDxUdpRxPort, r.int32());
    assign(p.UTCoffset, r.int32());
    assign(p.ourSerialPortName, r.string());
    assign(p.baudRate, r.int32());
    assign(p.civAddress, r.int32());
    assign(p.civBytes, r.int32());
    assign(p.radioInterfaceType, r.string());
    assign(p.prefsScrollEntriesWhenRadioTuned, r.boolean());
    assign(p.minFreq, r.int32());
    assign(p.maxFreq, r.int32());
    assign(p.debugInHex, r.boolean());
    assign(p.genericCloseCmd, r.string());
    assign(p.genericFormat, r.string());
    assign(p.genericFreqMult, r.real());
    assign(p.genericOpenCmd, r.string());
    assign(p.genericPollCmd, r.string());
    assign(p.genericSetFreqCmd, r.string());
    assign(p.genericSetMult, r.real());
    assign(p.genericSuffix, r.string());
    assign(p.genericTrigger, r.string());
    assign(p.genericRecSuffix, r.string());
    assign(p.autoCheckForNewSked, r.boolean());
    assign(p.currentVersion, r.int32());
    assign(p.rigHost, r.string());
    assign(p.rigPort, r.int32());
    assign(p.autoDownloadSeasons, r.boolean());
    assign(p.downloadedSeason, r.string());
    assign(p.downloadedAt, r.string());
    assign(p.downloadedLastModified, r.string());
    assign(p.downloadedFileStamp, r.string());
    assign(p.useDaysAndDates, r.boolean());
    assign(p.mainWindowX, r.int32());
    assign(p.mainWindowY, r.int32());
    assign(p.mainWindowWidth, r.int32());
    assign(p.mainWindowHeight, r.int32());
    assign(p.mainWindowMaximized, r.boolean());
    assign(p.listColumnWidths, r.string());
    assign(p.openedSeason, r.string());
    assign(p.openedFileStamp, r.string());
    assign(p.listSortColumn, r.int32());
    assign(p.listSortDescending, r.boolean());
    return p;
}

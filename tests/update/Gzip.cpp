/*
 * Produces gzip data with zlib, feeding the input in pieces so that a large input never has to
 * exist at once. compress() feeds everything in a single finishing call. zeros() feeds one 1 MiB
 * block of zeros again and again. If deflateInit2 fails, result() returns an empty array.
 */
#include "Gzip.h"

#include <zlib.h>

namespace Gzip {

namespace {

class Deflater
{
public:
    Deflater()
    {
        // 16 + 15 window bits: a gzip wrapper around the deflate stream.
        m_ok = deflateInit2(&m_stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 9,
                            Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() { deflateEnd(&m_stream); }

    // Each call drains deflate's output through a 64 KiB buffer until a round leaves space in it,
    // meaning there is no more output for this input. The last call passes Z_FINISH, which writes
    // the gzip trailer. size must fit in uInt.
    void feed(const char* data, qint64 size, bool last)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = static_cast<uInt>(size);
        char buffer[64 * 1024];
        do {
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            deflate(&m_stream, last ? Z_FINISH : Z_NO_FLUSH);
            m_out.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
        } while (m_stream.avail_out == 0);
    }
    QByteArray result() const { return m_ok ? m_out : QByteArray(); }

private:
    z_stream m_stream{};
    bool m_ok = false;
    QByteArray m_out;
};

} // namespace

QByteArray compress(const QByteArray& data)
{
    Deflater deflater;
    deflater.feed(data.constData(), data.size(), true);
    return deflater.result();
}

QByteArray zeros(qint64 size)
{
    const QByteArray block(1024 * 1024, '\0');
    Deflater deflater;
    // For 2.5 MiB this feeds two full blocks and then the remaining 0.5 MiB as the last piece; for
    // exactly 2 MiB it feeds one block, then the second one as the last.
    while (size > block.size()) {
        deflater.feed(block.constData(), block.size(), false);
        size -= block.size();
    }
    deflater.feed(block.constData(), size, true);
    return deflater.result();
}

} // namespace Gzip

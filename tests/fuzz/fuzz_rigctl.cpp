// rigctl replies as they come off the network: the input arrives in reads of varying size. Every
// frequency is finite and within the receivers' range, the reader never holds more than one line,
// nothing comes after an overflow, and the replies do not depend on how the bytes were cut up.
#include "radio/RigctlReplyReader.h"

#include <cmath>
#include <cstdlib>

namespace {

bool same(const RigctlReplyReader::Reply& a, const RigctlReplyReader::Reply& b)
{
    return a.kind == b.kind && a.status == b.status && a.kHz == b.kHz;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    RigctlReplyReader whole;
    const QList<RigctlReplyReader::Reply> expected = whole.feed(stream);

    RigctlReplyReader reader;
    QList<RigctlReplyReader::Reply> found;
    qsizetype at = 0;
    qsizetype chunk = 1;
    while (at < stream.size()) {
        const bool overflowedBefore = reader.overflowed();
        const QList<RigctlReplyReader::Reply> replies =
            reader.feed(stream.sliced(at, std::min(chunk, stream.size() - at)));
        if (overflowedBefore && !replies.isEmpty())
            std::abort();
        for (const RigctlReplyReader::Reply& reply : replies) {
            if (reply.kind == RigctlReplyReader::Reply::Kind::Frequency &&
                (!std::isfinite(reply.kHz) || reply.kHz < RigctlReplyReader::minKHz ||
                 reply.kHz > RigctlReplyReader::maxKHz))
                std::abort();
        }
        found += replies;
        if (reader.pendingSize() > RigctlReplyReader::maxLineLength + 1)
            std::abort();
        at += chunk;
        chunk = chunk % 13 + 1;
    }

    if (found.size() != expected.size() || reader.overflowed() != whole.overflowed())
        std::abort();
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (!same(found[i], expected[i]))
            std::abort();
    }
    return 0;
}

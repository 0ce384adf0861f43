// Any version file: a version (or a number too large to be one) is read only from a text with at
// least two line feeds, and a version read is the one the plain reader gives.
#include "update/VersionFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const VersionFile::Reading reading = VersionFile::read(content);
    const bool twoLineFeeds = content.count('\n') >= 2;
    if ((reading.kind == VersionFile::Reading::Kind::TooFewLines) == twoLineFeeds)
        std::abort();
    if (reading.kind != VersionFile::Reading::Kind::Version && reading.version != 0)
        std::abort();
    const std::optional<int> version = VersionFile::readVersion(content);
    if (version.has_value() != (reading.kind == VersionFile::Reading::Kind::Version) ||
        (version && *version != reading.version))
        std::abort();
    return 0;
}

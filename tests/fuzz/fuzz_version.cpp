// Any version file: a version is read only from a text with at least two line feeds.
#include "update/VersionFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (VersionFile::readVersion(content) && content.count('\n') < 2)
        std::abort();
    return 0;
}

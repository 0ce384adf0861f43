// A preferences file of any bytes reads without harm, and what it reads survives a write and a
// second read unchanged.
#include "settings/PrefsFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray written = PrefsFile::encode(PrefsFile::decode(bytes));
    if (PrefsFile::encode(PrefsFile::decode(written)) != written)
        std::abort();
    return 0;
}

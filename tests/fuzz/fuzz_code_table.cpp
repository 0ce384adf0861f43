// A code table file of any bytes: codes and names stay paired, and no line end leaks into a code.
#include "schedule/CodeTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CodeTable table = CodeTable::CODE_TABLE_READER(text);
    if (table.codes.size() != table.names.size() || table.size() > text.count(u'\n'))
        std::abort();
    for (const QString& code : table.codes) {
        if (code.contains(u'\n'))
            std::abort();
    }
    return 0;
}

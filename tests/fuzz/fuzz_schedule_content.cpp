// Any downloaded page: what is taken for a schedule has at least one ";"-separated line, and it is
// cut short exactly when its last entry line, as the parser splits the text, is not a broadcast.
#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"
#include "update/ScheduleContent.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (ScheduleContent::isSchedule(content) && !content.contains(';'))
        std::abort();
    const QStringList lines = ScheduleParser::splitEntryLines(
        TextDecoding::decodeUtf8OrWindows1252(content.toByteArray()));
    const bool cut = !lines.isEmpty() && !ScheduleParser::isBroadcast(lines.last());
    if (ScheduleContent::isCutShort(content) != cut)
        std::abort();
    return 0;
}

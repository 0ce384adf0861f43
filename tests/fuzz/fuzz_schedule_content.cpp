// Any downloaded page: what is taken for a schedule has at least one ";"-separated line.
#include "update/ScheduleContent.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (ScheduleContent::isSchedule(content) && !content.contains(';'))
        std::abort();
    return 0;
}

// Schedule text of any bytes: the table's arrays always have one length, one element per line, and
// no line holds a line end or is blank.
#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = TextDecoding::decodeUtf8OrWindows1252(bytes);
    const QStringList lines = ScheduleParser::splitEntryLines(text);
    const ScheduleTable t = ScheduleParser::parseEntries(lines);
    const qsizetype n = lines.size();
    const bool sameLength =
        t.csvLine.size() == n && t.freqArray.size() == n && t.timeArray.size() == n &&
        t.daysArray.size() == n && t.langArray.size() == n && t.stationArray.size() == n &&
        t.ituArray.size() == n && t.targetArray.size() == n && t.startTimeArray.size() == n &&
        t.endTimeArray.size() == n && t.dayMaskArray.size() == n && t.datesArray.size() == n &&
        t.activeSeasonsArray.size() == n && t.siteArray.size() == n;
    if (!sameLength)
        std::abort();
    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r') || line.trimmed().isEmpty())
            std::abort();
    }
    return 0;
}

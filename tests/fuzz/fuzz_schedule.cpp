// Schedule text of any bytes: the table's arrays always have one length, one element per line that
// is a broadcast, and every other entry line is counted as skipped and named, in order, by its line
// in the file while a few are; no line holds a line end or is blank; parsing the bytes in one go
// gives the same table as parsing the split lines; only an LSB days field gives the mode LSB.
#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = TextDecoding::decodeUtf8OrWindows1252(bytes);
    QList<int> blankLines;
    const QStringList lines = ScheduleParser::splitEntryLines(text, &blankLines);
    const ScheduleTable t = ScheduleParser::parseEntries(lines);
    // Parsing the bytes in one go reads the lines where they stand and numbers them in the file.
    const ScheduleTable direct = ScheduleParser::parseScheduleBytes(bytes);
    const qsizetype n = t.size();
    const bool sameLength =
        t.freqArray.size() == n && t.timeArray.size() == n && t.daysArray.size() == n &&
        t.langArray.size() == n && t.stationArray.size() == n && t.ituArray.size() == n &&
        t.targetArray.size() == n && t.startTimeArray.size() == n && t.endTimeArray.size() == n &&
        t.dayMaskArray.size() == n && t.datesArray.size() == n &&
        t.activeSeasonsArray.size() == n && t.siteArray.size() == n;
    // LSB comes only from the days field.
    for (qsizetype i = 0; i < n; ++i) {
        if (t.mode(int(i)) == BroadcastMode::LSB &&
            t.daysArray.at(i).trimmed().compare(u"LSB", Qt::CaseInsensitive) != 0)
            std::abort();
    }
    if (!sameLength || n + t.skippedLines != lines.size())
        std::abort();
    if (direct.firstSkippedLines.size() !=
        std::min<qsizetype>(direct.skippedLines, ScheduleParser::namedSkippedLines))
        std::abort();
    const qsizetype lastLine = 1 + lines.size() + blankLines.size();
    int previous = 1; // the header
    for (const int number : direct.firstSkippedLines) {
        if (number <= previous || number > lastLine || blankLines.contains(number))
            std::abort();
        previous = number;
    }
    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r') || line.trimmed().isEmpty())
            std::abort();
    }
    QStringList broadcasts;
    for (const QString& line : lines) {
        if (ScheduleParser::isBroadcast(line))
            broadcasts.append(line);
    }
    if (broadcasts.size() != n)
        std::abort();
    for (qsizetype i = 0; i < n; ++i) {
        if (!(t.freqArray.at(i) > 0))
            std::abort();
    }
    // Both give the same table. std::equal, not QList's ==: that passes a null pointer to memcmp
    // for two empty lists.
    const auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    };
    if (!same(direct.freqArray, t.freqArray) || !same(direct.stationArray, t.stationArray) ||
        !same(direct.timeArray, t.timeArray) || !same(direct.siteArray, t.siteArray) ||
        !same(direct.datesArray, t.datesArray) || !same(direct.daysArray, t.daysArray) ||
        !same(direct.langArray, t.langArray) || !same(direct.ituArray, t.ituArray) ||
        !same(direct.targetArray, t.targetArray) || !same(direct.dayMaskArray, t.dayMaskArray) ||
        !same(direct.startTimeArray, t.startTimeArray) ||
        !same(direct.endTimeArray, t.endTimeArray) || direct.skippedLines != t.skippedLines)
        std::abort();
    return 0;
}

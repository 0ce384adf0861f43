#include "ScheduleContent.h"

#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"

namespace ScheduleContent {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isEntryLine(QByteArrayView line)
{
    constexpr int minimumFields = 7;
    if (line.isEmpty() || !isDigit(line.front()))
        return false;
    const qsizetype firstSep = line.indexOf(';');
    if (firstSep < 0)
        return false;
    const QByteArrayView time = line.sliced(firstSep + 1);
    if (time.size() < 4 || !isDigit(time[0]) || !isDigit(time[1]) || !isDigit(time[2]) ||
        !isDigit(time[3]))
        return false;
    return line.count(';') >= minimumFields - 1;
}

} // namespace

bool isSchedule(QByteArrayView content)
{
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && content[i] != '\n' && content[i] != '\r')
            continue;
        if (isEntryLine(content.sliced(start, i - start)))
            return true;
        start = i + 1;
    }
    return false;
}

bool isCutShort(QByteArrayView content)
{
    // Decoded as the parser decodes it, so that the same lines count as blank.
    const QString text = TextDecoding::decodeUtf8OrWindows1252(
        QByteArray::fromRawData(content.data(), content.size()));
    qsizetype end = text.size();
    while (true) {
        qsizetype start = end;
        while (start > 0 && text[start - 1] != u'\n' && text[start - 1] != u'\r')
            --start;
        if (start == 0)
            return false; // the header: there is no entry line
        const QStringView line = QStringView(text).sliced(start, end - start);
        if (!line.trimmed().isEmpty())
            return !ScheduleParser::isBroadcast(line);
        end = start - 1;
    }
}

} // namespace ScheduleContent

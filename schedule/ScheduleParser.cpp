#include "ScheduleParser.h"

#include "NumericText.h"
#include "TextDecoding.h"

namespace ScheduleParser {

QStringList splitEntryLines(const QString& text)
{
    QStringList lines;
    const QChar* data = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    bool header = true;
    lines.reserve(n / 48);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        if (!header)
            lines.append(text.mid(start, i - start));
        header = false;
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (!header && start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringView field(QStringView line, int n)
{
    qsizetype from = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype sep = line.indexOf(u';', from);
        if (sep < 0)
            return {};
        from = sep + 1;
    }
    const qsizetype end = line.indexOf(u';', from);
    return line.mid(from, end < 0 ? line.size() - from : end - from);
}

ScheduleTable parseEntries(QStringList entryLines)
{
    ScheduleTable t;
    const qsizetype n = entryLines.size();
    t.freqArray.reserve(n);
    t.timeArray.reserve(n);
    t.daysArray.reserve(n);
    t.langArray.reserve(n);
    t.stationArray.reserve(n);
    t.ituArray.reserve(n);
    t.targetArray.reserve(n);
    t.startTimeArray.reserve(n);
    t.endTimeArray.reserve(n);

    for (const QString& line : std::as_const(entryLines)) {
        // Fields 1 to 7, found in one pass over the line.
        QStringView f[7];
        const QStringView view(line);
        qsizetype from = 0;
        for (int k = 0; k < 7; ++k) {
            if (from > view.size())
                break;
            const qsizetype sep = view.indexOf(u';', from);
            const qsizetype end = sep < 0 ? view.size() : sep;
            f[k] = view.mid(from, end - from);
            from = sep < 0 ? view.size() + 1 : sep + 1;
        }
        const QStringView time = f[1];
        t.freqArray.append(NumericText::leadingInt(f[0]));
        t.timeArray.append(time.toString());
        t.daysArray.append(f[2].toString());
        t.ituArray.append(f[3].toString());
        t.stationArray.append(f[4].toString());
        t.langArray.append(f[5].toString());
        t.targetArray.append(f[6].toString());
        const QStringView first = time.size() < 4 ? time : time.first(4);
        const QStringView last = time.size() < 4 ? time : time.last(4);
        t.startTimeArray.append(NumericText::leadingInt(first));
        t.endTimeArray.append(NumericText::leadingInt(last));
    }
    t.csvLine = std::move(entryLines);
    return t;
}

ScheduleTable parseScheduleBytes(const QByteArray& bytes)
{
    return parseEntries(splitEntryLines(TextDecoding::decodeUtf8OrWindows1252(bytes)));
}

} // namespace ScheduleParser

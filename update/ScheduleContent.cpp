/*
 * Looks at raw schedule bytes line by line without parsing them fully. isSchedule asks whether any
 * line looks like a broadcast. season guesses the season from the entries' start and stop dates
 * around the newest "last heard" month. isCutShort lets the parser judge the last non-blank line.
 */
#include "ScheduleContent.h"

#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"

#include <QHash>

namespace ScheduleContent {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An entry line starts with a digit, has four digits right after its first ';' (the start of the
// time field), and has at least six ';' in all, as in "9420;0000-0100;…".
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

// Calls f with each line (lines end at LF or CR) until it returns true.
template <typename F> bool anyLine(QByteArrayView content, F f)
{
    qsizetype start = 0;
    const qsizetype n = content.size();
    // The pass with i == n ends the last line, so a final line without a line break is still seen;
    // CRLF yields an empty line in between, which isEntryLine rejects.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && content[i] != '\n' && content[i] != '\r')
            continue;
        if (f(content.sliced(start, i - start)))
            return true;
        start = i + 1;
    }
    return false;
}

// The number of n digits at the start of text, or -1.
int digits(QByteArrayView text, qsizetype n)
{
    if (text.size() < n)
        return -1;
    int value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!isDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The date as a schedule's date fields write it, DDMM.
int dayMonth(QDate date)
{
    // The 15th of March gives 1503.
    return date.day() * 100 + date.month();
}

} // namespace

bool isSchedule(QByteArrayView content)
{
    return anyLine(content, isEntryLine);
}

std::optional<Season> season(QByteArrayView content)
{
    QHash<int, int> starts, stops; // DDMM -> how many entries
    int newest = -1;               // the newest "last heard" month, as year * 12 + month - 1
    anyLine(content, [&](QByteArrayView line) {
        if (!isEntryLine(line))
            return false;
        // The first 11 ';'-separated fields are taken; a line with fewer is skipped, and anything
        // after the eleventh field's own ';' is ignored.
        QByteArrayView fields[11];
        int k = 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i <= line.size() && k < 11; ++i) {
            if (i == line.size() || line[i] == ';') {
                fields[k++] = line.sliced(from, i - from);
                from = i + 1;
            }
        }
        if (k < 11)
            return false;
        // The start field must be exactly four digits; the stop field only has to begin with four,
        // since a bracketed month may follow.
        if (const int start = digits(fields[9], 4); start >= 0 && fields[9].size() == 4)
            ++starts[start];
        const QByteArrayView stop = fields[10];
        if (const int end = digits(stop, 4); end >= 0)
            ++stops[end];
        const qsizetype open = stop.indexOf('[');
        // "[0325]" reads as 325: month 3 of 2025, stored as 2025 * 12 + 2.
        if (open >= 0 && stop.size() >= open + 6 && stop[open + 5] == ']') {
            const int mmyy = digits(stop.sliced(open + 1), 4);
            const int month = mmyy / 100;
            if (mmyy >= 0 && month >= 1 && month <= 12)
                newest = std::max(newest, (2000 + mmyy % 100) * 12 + month - 1);
        }
        return false;
    });
    if (newest < 0)
        return std::nullopt;
    // newest / 12 is the year and newest % 12 + 1 the month, so the candidates are the season
    // holding that month and the one after it.
    const Season earlier = Season::of(QDate(newest / 12, newest % 12 + 1, 1));
    const Season later = earlier.next();
    // The score counts entries starting on a season's first day, stopping on its last day, or
    // stopping on the next season's first day; on a tie the earlier season is chosen.
    const auto score = [&](const Season& s) {
        return starts.value(dayMonth(s.firstDay())) + stops.value(dayMonth(s.lastDay())) +
               stops.value(dayMonth(s.next().firstDay()));
    };
    return score(later) > score(earlier) ? later : earlier;
}

bool isCutShort(QByteArrayView content)
{
    // Decoded as the parser decodes it, so that the same lines count as blank.
    const QString text = TextDecoding::decodeUtf8OrWindows1252(
        QByteArray::fromRawData(content.data(), content.size()));
    // Walks back from the end of the text, one line at a time, skipping blank lines; the first
    // non-blank line decides.
    qsizetype end = text.size();
    while (true) {
        qsizetype start = end;
        while (start > 0 && text[start - 1] != u'\n' && text[start - 1] != u'\r')
            --start;
        // Reaching the start of the text means only the first line is left, which is never judged.
        if (start == 0)
            return false; // the header: there is no entry line
        const QStringView line = QStringView(text).sliced(start, end - start);
        if (!line.trimmed().isEmpty())
            return !ScheduleParser::isBroadcast(line);
        // Steps over the line break before the line just looked at.
        end = start - 1;
    }
}

} // namespace ScheduleContent

#include "ScheduleParser.h"

#include "NumericText.h"
#include "TextDecoding.h"

#include <QHashFunctions>
#include <algorithm>
#include <unordered_set>

namespace ScheduleParser {

namespace {

bool isBlank(QStringView line)
{
    for (const QChar c : line) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The position of the next c at or after from, or the text's end when there is none. The last
// position found is kept and only searched past once it lies behind, so the whole text is scanned
// once for each character however many lines it holds.
class NextOf
{
public:
    NextOf(QStringView text, char16_t c) : m_text(text), m_c(c) {}

    qsizetype from(qsizetype position)
    {
        if (m_found < position) {
            m_found = m_text.indexOf(QChar(m_c), position);
            if (m_found < 0)
                m_found = m_text.size();
        }
        return m_found;
    }

private:
    QStringView m_text;
    char16_t m_c;
    qsizetype m_found = -1;
};

} // namespace

namespace {

// Calls entry(line, number) for each entry line of text (number: its line in the text, the header
// being line 1) and blank(number) for each blank line after the header.
template <typename Entry, typename Blank>
void forEachEntryLine(QStringView all, Entry entry, Blank blank)
{
    const qsizetype n = all.size();
    NextOf nextLf(all, u'\n');
    NextOf nextCr(all, u'\r');
    int number = 0;
    qsizetype start = 0;
    while (start < n) {
        const qsizetype lf = nextLf.from(start);
        const qsizetype cr = nextCr.from(start);
        const qsizetype end = std::min(lf, cr);
        const QStringView line = all.sliced(start, end - start);
        if (++number == 1) {
            // the header
        } else if (!isBlank(line)) {
            entry(line, number);
        } else {
            blank(number);
        }
        start = end + 1;
        if (end == cr && lf == cr + 1)
            ++start;
    }
}

} // namespace

QStringList splitEntryLines(const QString& text, QList<int>* blankLineNumbers)
{
    QStringList lines;
    lines.reserve(text.size() / 48);
    forEachEntryLine(
        text, [&](QStringView line, int) { lines.append(line.toString()); },
        [&](int number) {
            if (blankLineNumbers)
                blankLineNumbers->append(number);
        });
    return lines;
}

namespace {

// Country, language, target, time and days texts repeat across thousands of entries: one shared
// string per distinct text saves an allocation for each field.
class StringPool
{
public:
    StringPool() { m_strings.reserve(8192); }

    QString intern(QStringView text)
    {
        if (text.isEmpty())
            return {};
        const auto it = m_strings.find(text);
        if (it != m_strings.end())
            return *it;
        return *m_strings.insert(text.toString()).first;
    }

private:
    struct Hash {
        using is_transparent = void;
        // FNV-1a over the UTF-16 code units: the texts are short, and this is several times
        // quicker on them than the general string hash. Its start comes from the process's hash
        // seed, so that a file cannot be made to put its texts in one bucket.
        size_t operator()(QStringView v) const
        {
            size_t h = 14695981039346656037ull ^ size_t(QHashSeed::globalSeed());
            for (const QChar c : v) {
                h ^= c.unicode();
                h *= 1099511628211ull;
            }
            return h;
        }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    std::unordered_set<QString, Hash, Equal> m_strings;
};

// Counts a line that is not a broadcast, and names the first few by their line in the file.
// Out of line: rarely called.
Q_DECL_COLD_FUNCTION void countSkipped(ScheduleTable& t, int lineNumber)
{
    ++t.skippedLines;
    if (t.firstSkippedLines.size() < namedSkippedLines)
        t.firstSkippedLines.append(lineNumber);
}

// Appends the entry of one line to the table's arrays, or counts the line when it is not a
// broadcast (isBroadcast's judgement, from the fields found here).
inline void appendEntry(ScheduleTable& t, StringPool& pool, QStringView line, int lineNumber)
{
    // Fields 1 to 11, found in one pass over the line; the fields are a few characters each, so
    // a plain loop beats a search call per field.
    QStringView f[11];
    const QChar* const chars = line.data();
    const qsizetype size = line.size();
    qsizetype from = 0;
    int k = 0;
    for (qsizetype i = 0; i < size && k < 11; ++i) {
        if (chars[i] == u';') {
            f[k++] = QStringView(chars + from, i - from);
            from = i + 1;
        }
    }
    if (k < 11)
        f[k] = QStringView(chars + from, size - from);
    const double freq = NumericText::leadingNumber(f[0]);
    // k separators make k + 1 fields: the target is field 7.
    if (k < 6 || !(freq > 0)) {
        countSkipped(t, lineNumber);
        return;
    }
    const QStringView time = f[1];
    t.freqArray.append(freq);
    t.timeArray.append(pool.intern(time));
    t.daysArray.append(pool.intern(f[2]));
    t.ituArray.append(pool.intern(f[3]));
    t.stationArray.append(pool.intern(f[4]));
    t.langArray.append(pool.intern(f[5]));
    t.targetArray.append(pool.intern(f[6]));
    const QStringView first = time.size() < 4 ? time : time.first(4);
    const QStringView last = time.size() < 4 ? time : time.last(4);
    t.startTimeArray.append(NumericText::leadingInt(first));
    t.endTimeArray.append(NumericText::leadingInt(last));
    t.dayMaskArray.append(BroadcastDays::parse(f[2]));
    t.siteArray.append(pool.intern(f[7]));
    t.activeSeasonsArray.append(ActiveSeasons::parse(f[8]));
    t.datesArray.append(BroadcastDates::parse(f[9], f[10]));
}

void reserve(ScheduleTable& t, qsizetype n)
{
    t.freqArray.reserve(n);
    t.timeArray.reserve(n);
    t.daysArray.reserve(n);
    t.langArray.reserve(n);
    t.stationArray.reserve(n);
    t.ituArray.reserve(n);
    t.targetArray.reserve(n);
    t.startTimeArray.reserve(n);
    t.endTimeArray.reserve(n);
    t.dayMaskArray.reserve(n);
    t.datesArray.reserve(n);
    t.activeSeasonsArray.reserve(n);
    t.siteArray.reserve(n);
}

} // namespace

bool isBroadcast(QStringView entryLine)
{
    constexpr int targetField = 7;
    if (entryLine.count(u';') < targetField - 1)
        return false;
    return NumericText::leadingNumber(entryLine.first(entryLine.indexOf(u';'))) > 0;
}

ScheduleTable parseEntries(const QStringList& entryLines)
{
    StringPool pool;
    ScheduleTable t;
    reserve(t, entryLines.size());
    for (qsizetype i = 0; i < entryLines.size(); ++i)
        appendEntry(t, pool, entryLines.at(i), int(i) + 2);
    return t;
}

ScheduleTable parseScheduleBytes(const QByteArray& bytes)
{
    // The lines are read where they stand in the decoded text: no line is copied.
    const QString text = TextDecoding::decodeUtf8OrWindows1252(bytes);
    StringPool pool;
    ScheduleTable t;
    const qsizetype lineEnds = text.count(u'\n');
    reserve(t, lineEnds > 0 ? lineEnds : text.count(u'\r'));
    forEachEntryLine(
        text, [&](QStringView line, int number) { appendEntry(t, pool, line, number); },
        [](int) {});
    return t;
}

} // namespace ScheduleParser

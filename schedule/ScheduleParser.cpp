#include "ScheduleParser.h"

#include "NumericText.h"
#include "TextDecoding.h"

#include <QHashFunctions>
#include <QVarLengthArray>
#include <algorithm>
#include <type_traits>
#include <unordered_map>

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
// once for each character however many lines it holds. View: QStringView or QByteArrayView.
template <typename View> class NextOf
{
public:
    NextOf(View text, char c) : m_text(text), m_c(c) {}

    qsizetype from(qsizetype position)
    {
        if (m_found < position) {
            if constexpr (std::is_same_v<View, QStringView>)
                m_found = m_text.indexOf(QChar(QLatin1Char(m_c)), position);
            else
                m_found = m_text.indexOf(m_c, position);
            if (m_found < 0)
                m_found = m_text.size();
        }
        return m_found;
    }

private:
    View m_text;
    char m_c;
    qsizetype m_found = -1;
};

} // namespace

namespace {

// Calls line(line, number) for each line of text after the header (number: its line in the text,
// the header being line 1). A line ends at LF, CR or CR LF.
template <typename View, typename Line> void forEachLineAfterHeader(View all, Line line)
{
    const qsizetype n = all.size();
    NextOf<View> nextLf(all, '\n');
    NextOf<View> nextCr(all, '\r');
    int number = 0;
    qsizetype start = 0;
    while (start < n) {
        const qsizetype lf = nextLf.from(start);
        const qsizetype cr = nextCr.from(start);
        const qsizetype end = std::min(lf, cr);
        if (++number > 1)
            line(all.sliced(start, end - start), number);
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
    forEachLineAfterHeader(QStringView(text), [&](QStringView line, int number) {
        if (!isBlank(line))
            lines.append(line.toString());
        else if (blankLineNumbers)
            blankLineNumbers->append(number);
    });
    return lines;
}

namespace {

// Country, language, target, time and days texts repeat across thousands of entries: each
// distinct text of a column is added to it once, and its entries share its number.
class ColumnTexts
{
public:
    explicit ColumnTexts(TextColumn& column) : m_column(column) {}

    void append(QStringView text)
    {
        if (text.isEmpty()) {
            if (!m_hasEmpty) {
                m_empty = m_column.addText(QString());
                m_hasEmpty = true;
            }
            m_column.appendNumber(m_empty);
            return;
        }
        const auto it = m_numbers.find(text);
        if (it != m_numbers.end()) {
            m_column.appendNumber(it->second);
            return;
        }
        const quint32 number = m_column.addText(text.toString());
        // The view stays good: a list that grows moves its strings, not their characters.
        m_numbers.emplace(QStringView(m_column.texts().at(number)), number);
        m_column.appendNumber(number);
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
    TextColumn& m_column;
    std::unordered_map<QStringView, quint32, Hash, Equal> m_numbers;
    quint32 m_empty = 0;
    bool m_hasEmpty = false;
};

// The text columns of a table being read.
struct TableTexts {
    explicit TableTexts(ScheduleTable& t)
        : time(t.timeArray), days(t.daysArray), itu(t.ituArray), station(t.stationArray),
          lang(t.langArray), target(t.targetArray), site(t.siteArray)
    {
    }
    ColumnTexts time, days, itu, station, lang, target, site;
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
inline void appendEntry(ScheduleTable& t, TableTexts& texts, QStringView line, int lineNumber)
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
    texts.time.append(time);
    texts.days.append(f[2]);
    texts.itu.append(f[3]);
    texts.station.append(f[4]);
    texts.lang.append(f[5]);
    texts.target.append(f[6]);
    const QStringView first = time.size() < 4 ? time : time.first(4);
    const QStringView last = time.size() < 4 ? time : time.last(4);
    t.startTimeArray.append(NumericText::leadingInt(first));
    t.endTimeArray.append(NumericText::leadingInt(last));
    t.dayMaskArray.append(BroadcastDays::parse(f[2]));
    texts.site.append(f[7]);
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
    ScheduleTable t;
    TableTexts texts(t);
    reserve(t, entryLines.size());
    for (qsizetype i = 0; i < entryLines.size(); ++i)
        appendEntry(t, texts, entryLines.at(i), int(i) + 2);
    return t;
}

ScheduleTable parseScheduleBytes(const QByteArray& bytes)
{
    // One line at a time is decoded, into the same buffer: the whole text is never held decoded.
    // Line ends are the same bytes in either encoding, and the header (which holds any byte order
    // mark) is not read.
    const TextDecoding::Encoding encoding = TextDecoding::encodingOf(bytes);
    ScheduleTable t;
    TableTexts texts(t);
    const qsizetype lineEnds = std::count(bytes.begin(), bytes.end(), '\n');
    reserve(t, lineEnds > 0 ? lineEnds : std::count(bytes.begin(), bytes.end(), '\r'));
    QVarLengthArray<QChar, 512> buffer;
    forEachLineAfterHeader(QByteArrayView(bytes), [&](QByteArrayView lineBytes, int number) {
        buffer.resize(lineBytes.size());
        const QChar* end = TextDecoding::decodeInto(lineBytes, encoding, buffer.data());
        const QStringView line(buffer.data(), end - buffer.data());
        if (!isBlank(line))
            appendEntry(t, texts, line, number);
    });
    return t;
}

} // namespace ScheduleParser

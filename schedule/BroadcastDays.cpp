#include "BroadcastDays.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace {

const char* const dayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
const char* const monthNames[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

// 0 Monday to 6 Sunday for the day name at the start of text, -1 for none.
int dayNameAt(QStringView text)
{
    static constexpr char16_t names[7][3] = {u"mo", u"tu", u"we", u"th", u"fr", u"sa", u"su"};
    if (text.size() < 2)
        return -1;
    const char16_t first = text[0].toLower().unicode();
    const char16_t second = text[1].toLower().unicode();
    for (int day = 0; day < 7; ++day) {
        if (names[day][0] == first && names[day][1] == second)
            return day;
    }
    return -1;
}

// 0 Monday to 6 Sunday for text that is exactly one day, by name ("Sa") or number ("6").
int oneDay(QStringView text)
{
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'7')
        return text[0].unicode() - u'1';
    return text.size() == 2 ? dayNameAt(text) : -1;
}

// Days from..to, wrapping past Sunday; a range from a day to itself is that day.
quint8 rangeMask(int from, int to)
{
    quint8 mask = 0;
    for (int day = from;; day = (day + 1) % 7) {
        mask |= quint8(1u << day);
        if (day == to)
            break;
    }
    return mask;
}

// A single day or a range of days, 0 Monday to 6 Sunday.
struct DayRun {
    int from = 0;
    int to = 0;
};

// Calls onRun with each single day and range of "1245" (digits 1 to 7) or of "Mo-Fr", "SaSu",
// "Tu,Fr", "We-Mo,Sa", in the order written; false when the text is anything else.
template <typename OnRun> bool forEachRun(QStringView text, OnRun onRun)
{
    if (text.isEmpty())
        return false;
    if (text.front().isDigit()) {
        for (const QChar c : text) {
            if (c < u'1' || c > u'7')
                return false;
        }
        for (const QChar c : text) {
            const int day = c.unicode() - u'1';
            onRun(DayRun{day, day});
        }
        return true;
    }
    QVarLengthArray<DayRun, 7> runs;
    qsizetype i = 0;
    while (i < text.size()) {
        const int from = dayNameAt(text.sliced(i));
        if (from < 0)
            return false;
        i += 2;
        int to = from;
        if (i < text.size() && text[i] == u'-') {
            to = dayNameAt(text.sliced(i + 1));
            if (to < 0)
                return false;
            i += 3;
        }
        runs.append({from, to});
        if (i < text.size() && text[i] == u',') {
            ++i;
            if (i == text.size())
                return false;
        }
    }
    for (const DayRun& run : runs)
        onRun(run);
    return true;
}

// The set of weekdays of a weekday text, 0 when it is not one.
quint8 weekdayMask(QStringView text)
{
    quint8 mask = 0;
    if (!forEachRun(text, [&mask](DayRun run) { mask |= rangeMask(run.from, run.to); }))
        return 0;
    return mask;
}

// A number of one or two ASCII digits at the start of text: its value and length, or nullopt.
std::optional<std::pair<int, qsizetype>> leadingDigits(QStringView text)
{
    int value = 0;
    qsizetype length = 0;
    while (length < text.size() && length < 2 && text[length] >= u'0' && text[length] <= u'9') {
        value = value * 10 + (text[length].unicode() - u'0');
        ++length;
    }
    if (length == 0)
        return std::nullopt;
    return std::pair{value, length};
}

bool startsWith(QStringView text, const char* prefix)
{
    return text.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive);
}

bool is(QStringView text, const char* word)
{
    return text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

// "15Sep", "1May": a day and an English month abbreviation, a real day of that month.
std::optional<DayMonth> dayAndMonth(QStringView text)
{
    const auto number = leadingDigits(text);
    if (!number || text.size() != number->second + 3)
        return std::nullopt;
    const QStringView name = text.sliced(number->second);
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(QLatin1StringView(monthNames[month - 1], 3), Qt::CaseInsensitive) != 0)
            continue;
        // A leap year, so that 29 February is a day.
        const int day = number->first;
        if (day < 1 || day > QDate(2024, month, 1).daysInMonth())
            return std::nullopt;
        return DayMonth{day, month};
    }
    return std::nullopt;
}

// The codes whose days depend on the date: "1.Sa", "1WeFr", "Last7", "MF-15", "15Sep".
std::optional<BroadcastDays> dateDecided(QStringView text)
{
    const QChar first = text.front();
    if (first >= u'1' && first <= u'5' && text.size() >= 3) {
        const int nth = first.unicode() - u'0';
        if (text[1] == u'.') {
            const int day = oneDay(text.sliced(2));
            if (day >= 0)
                return BroadcastDays::nthOfMonth(nth, day + 1, quint8(1u << day));
        } else if (text.size() == 5) {
            const int anchor = dayNameAt(text.sliced(1));
            const int after = dayNameAt(text.sliced(3));
            if (anchor >= 0 && after >= 0 && anchor != after)
                return BroadcastDays::nthOfMonth(nth, anchor + 1,
                                                 quint8((1u << anchor) | (1u << after)));
        }
    }
    if (startsWith(text, "Last")) {
        const int day = oneDay(text.sliced(4));
        if (day >= 0)
            return BroadcastDays::lastOfMonth(day + 1);
    }
    if (startsWith(text, "MF-")) {
        const auto number = leadingDigits(text.sliced(3));
        if (number && text.size() == 3 + number->second && number->first >= 1 &&
            number->first <= 31)
            return BroadcastDays::upToDayOfMonth(rangeMask(0, 4), number->first);
    }
    if (const std::optional<DayMonth> date = dayAndMonth(text))
        return BroadcastDays::onDate(*date);
    return std::nullopt;
}

QString plural(int day)
{
    return QLatin1StringView(dayNames[day]) + u's';
}

// "Saturdays", "Monday to Friday", "Tuesdays and Fridays", "Monday to Wednesday and Fridays".
QString runsInWords(const QList<DayRun>& runs)
{
    QStringList parts;
    for (const DayRun& run : runs) {
        if (run.from == run.to)
            parts.append(plural(run.from));
        else
            parts.append(QLatin1StringView(dayNames[run.from]) + QLatin1StringView(" to ") +
                         QLatin1StringView(dayNames[run.to]));
    }
    if (parts.size() < 2)
        return parts.value(0);
    const QString last = parts.takeLast();
    return parts.join(QLatin1StringView(", ")) + QLatin1StringView(" and ") + last;
}

QString ordinalNumber(int n)
{
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return QString::number(n) + QLatin1StringView(suffix);
}

// The lowest day (0 Monday) of a set.
int firstDayOf(quint8 mask)
{
    for (int day = 0; day < 7; ++day) {
        if (mask & (1u << day))
            return day;
    }
    return 0;
}

} // namespace

BroadcastDays BroadcastDays::parse(QStringView field)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return everyDay();
    if (const quint8 mask = weekdayMask(text))
        return fromMask(mask);
    if (is(text, "alt"))
        return never();
    if (startsWith(text, "alt")) {
        // Alternate weeks: which ones is not known, so it counts on each of those days.
        if (const quint8 mask = weekdayMask(text.sliced(3)))
            return fromMask(mask);
    }
    if (const std::optional<BroadcastDays> days = dateDecided(text))
        return *days;
    // USB, LSB and every code that names no day: the broadcast may be on any day.
    return everyDay();
}

QString BroadcastDays::describe(QStringView field)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Daily");
    const BroadcastDays days = parse(text);
    switch (days.m_kind) {
    case Kind::NthOfMonth: {
        static const char* const ordinals[5] = {"First", "Second", "Third", "Fourth", "Fifth"};
        const int anchor = days.m_b - 1;
        QString words = QLatin1StringView(ordinals[(days.m_a - 1) % 5]) + u' ' +
                        QLatin1StringView(dayNames[anchor]) + QLatin1StringView(" of the month");
        const quint8 others = days.m_mask & ~(1u << anchor);
        if (others != 0)
            words += QLatin1StringView(" and the ") +
                     QLatin1StringView(dayNames[firstDayOf(others)]) +
                     QLatin1StringView(" after it");
        return words;
    }
    case Kind::LastOfMonth:
        return QLatin1StringView("Last ") + QLatin1StringView(dayNames[firstDayOf(days.m_mask)]) +
               QLatin1StringView(" of the month");
    case Kind::UpToDayOfMonth:
        return QLatin1StringView("Monday to Friday, up to the ") + ordinalNumber(days.m_a) +
               QLatin1StringView(" of the month");
    case Kind::OnDate:
        return QString::number(days.m_a) + u' ' + QLatin1StringView(monthNames[days.m_b - 1]) +
               QLatin1StringView(" only");
    case Kind::Weekly:
        break;
    }
    QList<DayRun> runs;
    const auto collect = [&runs](DayRun run) { runs.append(run); };
    if (forEachRun(text, collect))
        return runsInWords(runs);
    if (is(text, "alt"))
        return QStringLiteral("Alternative frequency, not usually in use");
    if (startsWith(text, "alt")) {
        if (forEachRun(text.sliced(3), collect)) {
            const bool singleDays =
                std::all_of(runs.begin(), runs.end(), [](DayRun r) { return r.from == r.to; });
            return singleDays ? QLatin1StringView("Alternate ") + runsInWords(runs)
                              : runsInWords(runs) + QLatin1StringView(", alternate weeks");
        }
    }
    static const struct {
        const char* code;
        const char* words;
    } words[] = {
        {"USB", "Upper side band"},
        {"LSB", "Lower side band"},
        {"irr", "Irregular operation: may be on any day"},
        {"tent", "Tentative: may be on any day"},
        {"test", "Test operation, may cease at any time"},
        {"tests", "Test operation, may cease at any time"},
        {"harm", "Harmonic signal (on multiples of the fundamental frequency)"},
        {"imod", "Intermodulation signal"},
        {"spur", "Spurious signal"},
        {"Ram", "Ramadan special schedule: its dates are not known here, so it may be on any day"},
        {"Haj", "Special broadcast for the Haj: its dates are not known here, so it may be on any "
                "day"},
    };
    for (const auto& word : words) {
        if (is(text, word.code))
            return QLatin1StringView(word.words);
    }
    return QStringLiteral("Not a known days code: may be on any day");
}

#include "BroadcastDays.h"

namespace {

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

// "1245": digits 1 to 7; nullopt-like 0 when any character is not one of them.
quint8 numberedDays(QStringView text)
{
    quint8 mask = 0;
    for (const QChar c : text) {
        if (c < u'1' || c > u'7')
            return 0;
        mask |= quint8(1u << (c.unicode() - u'1'));
    }
    return mask;
}

// "Mo-Fr", "SaSu", "Tu,Fr", "We-Mo,Sa": 0 when the text is anything else.
quint8 namedDays(QStringView text)
{
    quint8 mask = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const int from = dayNameAt(text.sliced(i));
        if (from < 0)
            return 0;
        i += 2;
        int to = from;
        if (i < text.size() && text[i] == u'-') {
            to = dayNameAt(text.sliced(i + 1));
            if (to < 0)
                return 0;
            i += 3;
        }
        mask |= rangeMask(from, to);
        if (i < text.size() && text[i] == u',') {
            ++i;
            if (i == text.size())
                return 0;
        }
    }
    return mask;
}

} // namespace

BroadcastDays BroadcastDays::parse(QStringView field)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return everyDay();
    const quint8 mask = text.front().isDigit() ? numberedDays(text) : namedDays(text);
    // USB, LSB and every code that names no weekday give 0 here: the broadcast may be on any day.
    return mask == 0 ? everyDay() : fromMask(mask);
}

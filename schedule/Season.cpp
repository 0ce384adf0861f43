/*
 * Maps UTC dates to schedule seasons and back to first and last days, codes and file names. Both
 * season boundaries come from lastSunday in March and in October. A season holds only its half and
 * the year it began, and year 0 marks the invalid default, which each method returns as invalid or
 * empty.
 */
#include "Season.h"

namespace {

QDate lastSunday(int year, int month)
{
    // Steps back from the month's last day by its weekday modulo 7: a Sunday (7 % 7 = 0) stays,
    // and a Tuesday (2) goes back two days.
    const QDate last(year, month, QDate(year, month, 1).daysInMonth());
    // dayOfWeek(): Monday 1 ... Sunday 7.
    return last.addDays(-(last.dayOfWeek() % 7));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

Season::Season(Half half, int year) : m_half(half), m_year(year) {}

Season Season::of(QDate utcDate)
{
    if (!utcDate.isValid())
        return {};
    const int year = utcDate.year();
    // Checked from the latest boundary down: from the last Sunday of October on, B of this year;
    // from March's, A; anything earlier is still the B that began the year before.
    if (utcDate >= lastSunday(year, 10))
        return {Half::B, year};
    if (utcDate >= lastSunday(year, 3))
        return {Half::A, year};
    return {Half::B, year - 1};
}

std::optional<Season> Season::parse(QStringView text)
{
    text = text.trimmed();
    const QLatin1String prefix("sked-");
    const QLatin1String suffix(".csv");
    if (text.startsWith(prefix, Qt::CaseInsensitive) && text.endsWith(suffix, Qt::CaseInsensitive))
        text = text.sliced(prefix.size(), text.size() - prefix.size() - suffix.size());
    if (text.size() != 3 || !isDigit(text[1]) || !isDigit(text[2]))
        return std::nullopt;
    const QChar letter = text[0].toUpper();
    if (letter != u'A' && letter != u'B')
        return std::nullopt;
    // "b26" gives 2000 + 2 * 10 + 6 = 2026.
    const int year = 2000 + (text[1].unicode() - u'0') * 10 + (text[2].unicode() - u'0');
    return Season(letter == u'A' ? Half::A : Half::B, year);
}

Season Season::previous() const
{
    if (!isValid())
        return {};
    return m_half == Half::B ? Season(Half::A, m_year) : Season(Half::B, m_year - 1);
}

Season Season::next() const
{
    if (!isValid())
        return {};
    return m_half == Half::A ? Season(Half::B, m_year) : Season(Half::A, m_year + 1);
}

QDate Season::firstDay() const
{
    if (!isValid())
        return {};
    return m_half == Half::A ? lastSunday(m_year, 3) : lastSunday(m_year, 10);
}

QDate Season::lastDay() const
{
    // The day before the next season begins; an invalid season has an invalid next(), and so gives
    // an invalid date.
    return next().firstDay().addDays(-1);
}

QString Season::code() const
{
    if (!isValid())
        return {};
    // Kept within 0 to 99 for a negative year too: -5 gives 95.
    const int shortYear = ((m_year % 100) + 100) % 100;
    return QString(m_half == Half::A ? u'A' : u'B') +
           QStringLiteral("%1").arg(shortYear, 2, 10, QLatin1Char('0'));
}

QString Season::fileName() const
{
    if (!isValid())
        return {};
    return QStringLiteral("sked-") + code().toLower() + QStringLiteral(".csv");
}

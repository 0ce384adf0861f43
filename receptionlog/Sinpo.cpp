/*
 * Reads and writes the five digits kept in m_digits, where 0 marks one left out: parse fills them
 * from text, setDigit changes one within range, and text and rst turn them back into strings.
 */
#include "Sinpo.h"

std::optional<Sinpo> Sinpo::parse(QStringView text)
{
    const QStringView t = text.trimmed();
    Sinpo sinpo;
    if (t.isEmpty())
        return sinpo;
    // Any length but five, after trimming, is rejected before any digit is looked at.
    if (t.size() != digitCount)
        return std::nullopt;
    for (int i = 0; i < digitCount; ++i) {
        const QChar c = t.at(i);
        if (c == u'-')
            continue;
        if (c < u'1' || c > u'5')
            return std::nullopt;
        sinpo.m_digits[i] = c.unicode() - u'0';
    }
    return sinpo;
}

void Sinpo::setDigit(int index, int value)
{
    if (index >= 0 && index < digitCount && value >= 0 && value <= 5)
        m_digits[index] = value;
}

bool Sinpo::isEmpty() const
{
    for (int d : m_digits)
        if (d != 0)
            return false;
    return true;
}

bool Sinpo::isComplete() const
{
    for (int d : m_digits)
        if (d == 0)
            return false;
    return true;
}

QString Sinpo::text() const
{
    if (isEmpty())
        return QString();
    QString s;
    for (int d : m_digits)
        s += d == 0 ? QChar(u'-') : QChar(u'0' + d);
    return s;
}

QString Sinpo::rst() const
{
    const int strength = m_digits[0];
    const int overall = m_digits[4];
    if (strength == 0 || overall == 0)
        return QString();
    // For 44333, S is 4 and O is 3, giving "3" followed by 2*4-1 = 7, "37".
    return QString::number(overall) + QString::number(2 * strength - 1);
}

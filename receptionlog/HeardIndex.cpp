/*
 * Keeps one summary per station under a folded name and formats a summary as the tooltip line.
 */
#include "HeardIndex.h"

QString HeardIndex::key(QStringView station)
{
    QString k = station.trimmed().toString();
    // Only A-Z fold, as in SQLite's NOCASE, so "É" and "é" stay different keys.
    for (QChar& c : k)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return k;
}

QString HeardIndex::text(const HeardSummary& s)
{
    if (s.count <= 0)
        return QString();
    QString t =
        s.count == 1 ? QStringLiteral("Heard once") : QStringLiteral("Heard %1 times").arg(s.count);
    if (s.last.isValid())
        t += QStringLiteral(", last ") + s.last.toUTC().toString(QStringLiteral("yyyy-MM-dd"));
    if (!s.lastSinpo.isEmpty())
        t += QStringLiteral(" SINPO ") + s.lastSinpo.text();
    return t;
}

void HeardIndex::set(const QString& station, const HeardSummary& summary)
{
    if (summary.count <= 0)
        m_byKey.remove(key(station));
    else
        m_byKey.insert(key(station), summary);
}

void HeardIndex::add(const LogEntry& entry)
{
    HeardSummary& s = m_byKey[key(entry.station)];
    ++s.count;
    // operator[] makes a zero summary for a new station; an entry older than the last only adds to
    // the count, and an entry with an equal time takes over the SINPO.
    if (!s.last.isValid() || entry.utc >= s.last) {
        s.last = entry.utc;
        s.lastSinpo = entry.sinpo;
    }
}

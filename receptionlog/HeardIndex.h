#pragma once

#include "LogEntry.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// How often a station was heard, and the last time.
struct HeardSummary {
    int count = 0;
    QDateTime last; // UTC
    Sinpo lastSinpo;

    bool operator==(const HeardSummary&) const = default;
};

// Which stations the log holds, for the schedule list: the mark beside the star, the tooltip
// line "Heard 3 times, last 2026-11-02 SINPO 44333" and "Show Only Unheard". A station is found
// by its name with spaces at either end ignored and A-Z folded to a-z (as SQLite's NOCASE, which
// the log's queries use), so "BBC" in the schedule finds "bbc" in the log. Lookups are a hash.
class HeardIndex
{
public:
    static QString key(QStringView station);

    bool wasHeard(const QString& station) const { return m_byKey.contains(key(station)); }
    HeardSummary summary(const QString& station) const { return m_byKey.value(key(station)); }
    // "" when the station was never heard.
    QString summaryText(const QString& station) const { return text(summary(station)); }
    static QString text(const HeardSummary& summary);
    qsizetype size() const { return m_byKey.size(); }

    void clear() { m_byKey.clear(); }
    // Replaces what is known of a station; a summary with count 0 removes it.
    void set(const QString& station, const HeardSummary& summary);
    // Counts one more reception of the entry's station.
    void add(const LogEntry& entry);

private:
    QHash<QString, HeardSummary> m_byKey;
};

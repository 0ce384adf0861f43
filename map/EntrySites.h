#pragma once

#include "geo/SiteTable.h"
#include "schedule/ScheduleTable.h"

#include <QList>

// Which transmitter site each entry of a schedule comes from, worked out once per schedule (the
// station's country and field 8 looked up in the site table).
class EntrySites
{
public:
    EntrySites() = default;
    EntrySites(const ScheduleTable& table, const SiteTable& sites);

    int size() const { return static_cast<int>(m_siteOfEntry.size()); }
    // The site's index in the site table; -1 when unknown.
    int siteOf(int entry) const { return m_siteOfEntry.at(entry); }
    const QList<int>& siteOfEntry() const { return m_siteOfEntry; }

    // Entries whose site has a position.
    int positionedCount() const { return m_positioned; }

private:
    QList<int> m_siteOfEntry;
    int m_positioned = 0;
};

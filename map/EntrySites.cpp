#include "EntrySites.h"

#include <QHash>

#include <utility>

EntrySites::EntrySites(const ScheduleTable& table, const SiteTable& sites)
{
    const int count = table.size();
    m_siteOfEntry.resize(count);
    // A season names a few hundred distinct (country, site) pairs: look each up once. The key
    // shares the table's strings, so making it allocates nothing.
    QHash<std::pair<QString, QString>, int> known;
    known.reserve(1024);
    for (int entry = 0; entry < count; ++entry) {
        std::pair<QString, QString> key{table.ituArray.at(entry), table.siteArray.at(entry)};
        auto it = known.constFind(key);
        if (it == known.cend())
            it = known.insert(key, sites.find(key.first, key.second));
        m_siteOfEntry[entry] = it.value();
        if (it.value() >= 0 && sites.site(it.value()).position)
            ++m_positioned;
    }
}

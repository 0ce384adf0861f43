#include "EntrySites.h"

#include <QHash>

EntrySites::EntrySites(const ScheduleTable& table, const SiteTable& sites)
{
    const int count = table.size();
    m_siteOfEntry.resize(count);
    // A season names a few hundred distinct (country, site) pairs: look each up once.
    QHash<QString, int> known;
    QString key;
    for (int entry = 0; entry < count; ++entry) {
        const QString& country = table.ituArray.at(entry);
        const QString& field = table.siteArray.at(entry);
        key.clear();
        key.append(country).append(u'\t').append(field);
        auto it = known.constFind(key);
        if (it == known.cend())
            it = known.insert(key, sites.find(country, field));
        m_siteOfEntry[entry] = it.value();
        if (it.value() >= 0 && sites.site(it.value()).position)
            ++m_positioned;
    }
}

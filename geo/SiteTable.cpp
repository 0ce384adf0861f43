/*
 * Reads a tab-separated site list into a table and answers which site a schedule entry's country
 * and site field name. read fills the site list and three lookups beside it: the exact
 * "country<TAB>code" key, the same key lowered (holding -1 once two sites share it), and each
 * country's default site. find splits the field into a country and a code. With no code it returns
 * the country's default; otherwise findCode tries the exact key before the lowered one. position
 * and describe both work from the index that find returns.
 */
#include "SiteTable.h"

#include "LocationText.h"

namespace {

// Keys made by read never hold a tab inside a part, since the lines are split on tabs; so ("CHN",
// "B") gives "CHN\tB" and no other pair gives the same key.
QString keyOf(QStringView country, QStringView code)
{
    QString key;
    key.reserve(country.size() + code.size() + 1);
    key.append(country).append(u'\t').append(code);
    return key;
}

// Gives nothing for text that does not parse or a value outside -limit..limit; the negated range
// test also rejects NaN, because every comparison with NaN is false.
std::optional<double> degrees(QStringView text, double limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= -limit && value <= limit))
        return std::nullopt;
    return value;
}

} // namespace

SiteTable SiteTable::read(QStringView text)
{
    SiteTable table;
    QHash<QString, int> sitesOfCountry;
    QHash<QString, int> uncodedOfCountry;
    QHash<QString, int> lastOfCountry;
    for (QStringView line : text.tokenize(u'\n')) {
        // A line from a file with CRLF line ends still carries its carriage return here.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 5 || fields[0].isEmpty() || fields[4].trimmed().isEmpty()) {
            ++table.m_skippedLines;
            continue;
        }
        Site site{fields[0].toString(), fields[1].toString(), fields[4].trimmed().toString(), {}};
        // Both coordinates empty means a site without a position; one empty and one set fails
        // degrees, and the line is skipped.
        if (!fields[2].isEmpty() || !fields[3].isEmpty()) {
            const auto lat = degrees(fields[2], 90);
            const auto lon = degrees(fields[3], 180);
            if (!lat || !lon) {
                ++table.m_skippedLines;
                continue;
            }
            site.position = LatLon{*lat, *lon};
        }
        const QString key = keyOf(site.country, site.code);
        // A repeated country and code keeps the first site and counts the later line as skipped.
        if (table.m_byKey.contains(key)) {
            ++table.m_skippedLines;
            continue;
        }
        const int index = table.size();
        table.m_byKey.insert(key, index);
        const QString lowerKey = key.toLower();
        // A second key that lowers to the same text, say "CHN\tB" after "CHN\tb", stores -1, and
        // every later one keeps it -1, so a lookup that ignores case never picks between them.
        table.m_byLowerKey.insert(lowerKey, table.m_byLowerKey.contains(lowerKey) ? -1 : index);
        ++sitesOfCountry[site.country];
        lastOfCountry.insert(site.country, index);
        if (site.code.isEmpty())
            uncodedOfCountry.insert(site.country, index);
        table.m_sites.append(std::move(site));
    }
    // A country's default is its site without a code; failing that, its single site when it has
    // just one. A country with several coded sites and no uncoded one gets no default.
    for (auto it = sitesOfCountry.cbegin(); it != sitesOfCountry.cend(); ++it) {
        if (const auto uncoded = uncodedOfCountry.constFind(it.key());
            uncoded != uncodedOfCountry.cend())
            table.m_defaultOfCountry.insert(it.key(), uncoded.value());
        else if (it.value() == 1)
            table.m_defaultOfCountry.insert(it.key(), lastOfCountry.value(it.key()));
    }
    return table;
}

int SiteTable::find(QStringView stationCountry, QStringView siteField) const
{
    // A leading "/" overrides the station's country: "/RUS-s" gives RUS and s, and "/UZB" gives
    // UZB with an empty code, which selects UZB's default.
    QStringView field = siteField.trimmed();
    QStringView country = stationCountry.trimmed();
    QStringView code = field;
    if (field.startsWith(u'/')) {
        field = field.mid(1);
        const qsizetype dash = field.indexOf(u'-');
        country = dash < 0 ? field : field.left(dash);
        code = dash < 0 ? QStringView() : field.mid(dash + 1);
    }
    if (country.isEmpty())
        return -1;
    if (code.isEmpty())
        return m_defaultOfCountry.value(country.toString(), -1);
    return findCode(country, code);
}

int SiteTable::findCode(QStringView country, QStringView code) const
{
    const QString key = keyOf(country, code);
    if (const auto it = m_byKey.constFind(key); it != m_byKey.cend())
        return it.value();
    // The lowered key is tried only after the exact one misses; a stored -1 comes back as "not
    // found".
    return m_byLowerKey.value(key.toLower(), -1);
}

std::optional<LatLon> SiteTable::position(QStringView stationCountry, QStringView siteField) const
{
    const int index = find(stationCountry, siteField);
    // A site that exists but has no coordinates also gives nullopt here.
    return index < 0 ? std::nullopt : m_sites.at(index).position;
}

QString SiteTable::describe(int index) const
{
    // An index out of range, -1 from find included, gives an empty string.
    if (index < 0 || index >= size())
        return {};
    const Site& site = m_sites.at(index);
    const QString where =
        site.position ? LocationText::format(*site.position) : QStringLiteral("position unknown");
    const QString label = site.code.isEmpty() ? site.country : site.country + u'-' + site.code;
    return QStringLiteral("%1 (%2), %3").arg(site.name, label, where);
}

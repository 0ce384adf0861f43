// A site table of any bytes: every site read has a country and a name, a position within range,
// one site per country and code, and every lookup lands on a site of the table or on none.
#include "geo/SiteTable.h"

#include <QSet>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SiteTable table = SiteTable::read(text);
    if (table.size() + table.skippedLines() > text.count(u'\n') + 1)
        std::abort();
    QSet<QString> keys;
    for (int i = 0; i < table.size(); ++i) {
        const Site& site = table.site(i);
        if (site.country.isEmpty() || site.name.isEmpty() || site.country.contains(u'\t') ||
            site.code.contains(u'\n'))
            std::abort();
        if (site.position &&
            !(std::abs(site.position->lat) <= 90 && std::abs(site.position->lon) <= 180))
            std::abort();
        if (table.describe(i).isEmpty())
            std::abort();
        keys.insert(site.country + u'\t' + site.code);
        // Each site is found by its own country and code.
        const QString field = site.code.isEmpty() ? u'/' + site.country : site.code;
        const int found = table.find(site.country, field);
        if (found >= table.size())
            std::abort();
        const bool plainCountry =
            !site.country.contains(u'-') && site.country.trimmed() == site.country;
        if (site.code.isEmpty() && plainCountry && found != i)
            std::abort();
    }
    if (keys.size() != table.size())
        std::abort();
    // Lines of the input used as entry fields.
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        const int found = table.find(line.left(3), line.mid(3, 8));
        if (found < -1 || found >= table.size())
            std::abort();
    }
    return 0;
}

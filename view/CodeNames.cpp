/*
 * Turns the shipped tables into hashes by code, and country, target, language and site codes into
 * readable names. Each lookup trims its code, and an unknown code gives an empty string.
 */
#include "CodeNames.h"

QHash<QString, QString> CodeNames::table(const QStringList& codes, const QStringList& names)
{
    QHash<QString, QString> byCode;
    // Stops at the shorter list, so a code with no name line is left out; codes that are empty
    // after trimming are skipped.
    const qsizetype n = qMin(codes.size(), names.size());
    byCode.reserve(n);
    for (qsizetype k = 0; k < n; ++k) {
        const QString code = codes.at(k).trimmed();
        if (!code.isEmpty() && !byCode.contains(code))
            byCode.insert(code, names.at(k).trimmed());
    }
    return byCode;
}

QString CodeNames::countryName(const QString& code) const
{
    return countries.value(code.trimmed());
}

QString CodeNames::targetName(const QString& code) const
{
    const QString trimmed = code.trimmed();
    const QString name = targets.value(trimmed);
    return name.isEmpty() ? countries.value(trimmed) : name;
}

QString CodeNames::languageName(const QString& code) const
{
    const QString trimmed = code.trimmed();
    // An exact entry wins before any splitting, so a list code that has a line of its own keeps
    // that line's name.
    if (const auto it = languages.constFind(trimmed); it != languages.cend())
        return *it;
    if (!trimmed.contains(u','))
        return {};
    QStringList names;
    bool anyKnown = false;
    for (const QString& part : trimmed.split(u',', Qt::SkipEmptyParts)) {
        const QString name = languages.value(part.trimmed());
        anyKnown = anyKnown || !name.isEmpty();
        // An unknown item shows as its code, but a list with no known item gives empty: with only
        // "E" named, "E,XX" gives E's name then ", XX", and "XX,YY" gives nothing.
        names.append(name.isEmpty() ? part.trimmed() : name);
    }
    return anyKnown ? names.join(QStringLiteral(", ")) : QString();
}

QString CodeNames::siteCountryName(const QString& site) const
{
    const QString trimmed = site.trimmed();
    if (!trimmed.startsWith(u'/'))
        return {};
    const qsizetype dash = trimmed.indexOf(u'-');
    // "/RUS-s" has its dash at 4, so mid(1, 3) is "RUS"; "/CYP" has none, and mid(1, -1) takes the
    // rest, "CYP".
    return countries.value(trimmed.mid(1, dash < 0 ? -1 : dash - 1));
}

QString CodeNames::siteDescription(const QString& site, const QString& stationCountry) const
{
    // Without the country table (not read yet) there are no words for any site.
    const QString trimmed = site.trimmed();
    if (trimmed.isEmpty() || countries.isEmpty())
        return {};
    if (trimmed.startsWith(u'/'))
        return siteCountryName(trimmed);
    const QString country = countryName(stationCountry);
    return QStringLiteral("Transmitter site %1 in %2")
        .arg(trimmed, country.isEmpty() ? QStringLiteral("the station's own country") : country);
}

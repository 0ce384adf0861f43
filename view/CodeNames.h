#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The readable names of the schedule's codes, from the shipped code tables, for the tooltips of
// the list.
struct CodeNames {
    QHash<QString, QString> countries;
    QHash<QString, QString> targets;
    QHash<QString, QString> languages;

    // From parallel lists of codes and names (element k of each from one line of a table); the
    // first line of a code wins.
    static QHash<QString, QString> table(const QStringList& codes, const QStringList& names);

    QString countryName(const QString& code) const;
    // A target area, or a country when the target is one country.
    QString targetName(const QString& code) const;
    // A language; a list of languages ("E,F") gives their names joined by ", ".
    QString languageName(const QString& code) const;
    // The host country of a relay site ("/CYP", "/RUS-s"); empty for a site in the station's own
    // country.
    QString siteCountryName(const QString& site) const;
    // A site code in words: the host country of a relay, and a site in the station's own country
    // named as such ("Transmitter site k in United Kingdom" for site "k" of a station of "G").
    // Empty when there is no site code or no country table.
    QString siteDescription(const QString& site, const QString& stationCountry) const;
};

#pragma once

#include "LatLon.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The transmitter sites of the EiBi README, per country and site code, read from sites.txt
// (made by tools/make-site-table): one site a line, "country<TAB>code<TAB>lat<TAB>lon<TAB>name",
// latitude and longitude in decimal degrees or both empty (a site without coordinates); lines
// starting with "#" and empty lines are comments. A line that is not of this shape is skipped and
// counted.
//
// A schedule entry names its site in field 8 relative to its station's country (field 4): "k" is
// the country's site k, "/RUS-s" site s of Russia, "/UZB" Uzbekistan's site that has no code. An
// empty field, or a country without a code, means the country's site listed without a code (its
// only or its main one), or the country's only site when it lists just one; otherwise the site
// is unknown.
struct Site {
    QString country;
    QString code;
    QString name;
    std::optional<LatLon> position;
};

class SiteTable
{
public:
    static SiteTable read(QStringView text);

    int size() const { return static_cast<int>(m_sites.size()); }
    bool isEmpty() const { return m_sites.isEmpty(); }
    const Site& site(int index) const { return m_sites.at(index); }
    int skippedLines() const { return m_skippedLines; }

    // The index of the site an entry names (station country, field 8 as written); -1 when the
    // table has none. A code is matched exactly first ("B" and "b" are different sites in China),
    // then regardless of case when that finds exactly one site.
    int find(QStringView stationCountry, QStringView siteField) const;
    std::optional<LatLon> position(QStringView stationCountry, QStringView siteField) const;

    // What a tool tip says about a site: its name, country and code, and where it is.
    QString describe(int index) const;

private:
    int findCode(QStringView country, QStringView code) const;

    QList<Site> m_sites;
    QHash<QString, int> m_byKey;            // "country\tcode"
    QHash<QString, int> m_byLowerKey;       // the same lowered; -1 when two sites share it
    QHash<QString, int> m_defaultOfCountry; // the site an empty code means
    int m_skippedLines = 0;
};

#pragma once

#include "EntrySites.h"
#include "geo/LatLon.h"
#include "geo/SiteTable.h"

#include <QList>

#include <optional>

// The great-circle distance and the initial bearing from the listener to every entry's site,
// worked out once per listener location: each site once, then copied to its entries. NaN where
// the listener or the site's position is unknown (the list shows those cells blank and sorts them
// last).
struct SiteDistances {
    QList<float> km;
    QList<float> bearing; // degrees from north, 0 to <360

    static SiteDistances compute(const EntrySites& entrySites, const SiteTable& sites,
                                 std::optional<LatLon> listener);

    bool isKnown(int entry) const { return km.at(entry) == km.at(entry); }
};

/*
 * Measures the listener's great-circle distance and initial bearing to every schedule entry's
 * site. Each site with a known position is measured once, then the figures are copied to each
 * entry through its site number.
 */
#include "SiteDistances.h"

#include "geo/GreatCircle.h"

#include <limits>

SiteDistances SiteDistances::compute(const EntrySites& entrySites, const SiteTable& sites,
                                     std::optional<LatLon> listener)
{
    constexpr float unknown = std::numeric_limits<float>::quiet_NaN();
    SiteDistances result;
    const int count = entrySites.size();
    // Both lists are prefilled with NaN, so an entry stays unknown (as isKnown tests) when there
    // is no listener, when its site has no position or when its site number is negative.
    result.km.fill(unknown, count);
    result.bearing.fill(unknown, count);
    if (!listener)
        return result;
    QList<float> kmOfSite(sites.size(), unknown);
    QList<float> bearingOfSite(sites.size(), unknown);
    for (int i = 0; i < sites.size(); ++i) {
        if (const auto& position = sites.site(i).position) {
            kmOfSite[i] = float(GreatCircle::distanceKm(*listener, *position));
            bearingOfSite[i] = float(GreatCircle::initialBearing(*listener, *position));
        }
    }
    const int* siteOf = entrySites.siteOfEntry().constData();
    float* km = result.km.data();
    float* bearing = result.bearing.data();
    for (int entry = 0; entry < count; ++entry) {
        const int site = siteOf[entry];
        if (site >= 0) {
            km[entry] = kmOfSite.at(site);
            bearing[entry] = bearingOfSite.at(site);
        }
    }
    return result;
}

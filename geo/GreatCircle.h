#pragma once

#include "LatLon.h"

#include <QList>

// Distances and directions on a sphere of the Earth's mean radius.
namespace GreatCircle {

inline constexpr double earthRadiusKm = 6371.0;

// The great-circle distance (haversine formula).
double distanceKm(LatLon from, LatLon to);

// The initial bearing from one point towards the other, degrees clockwise from north, 0 to <360.
double initialBearing(LatLon from, LatLon to);

// points + 1 points along the shorter great circle from one point to the other, both included.
QList<LatLon> path(LatLon from, LatLon to, int points);

} // namespace GreatCircle

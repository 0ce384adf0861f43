/*
 * Works in radians on a sphere. distanceKm uses the haversine, and initialBearing takes atan2 of
 * the bearing's east and north terms. path interpolates spherically between the two unit vectors
 * and turns each point back into degrees.
 */
#include "GreatCircle.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace GreatCircle {

double distanceKm(LatLon from, LatLon to)
{
    const double phi1 = qDegreesToRadians(from.lat);
    const double phi2 = qDegreesToRadians(to.lat);
    const double dPhi = phi2 - phi1;
    const double dLambda = qDegreesToRadians(to.lon - from.lon);
    const double a = std::sin(dPhi / 2) * std::sin(dPhi / 2) + std::cos(phi1) * std::cos(phi2) *
                                                                   std::sin(dLambda / 2) *
                                                                   std::sin(dLambda / 2);
    // Rounding can push a slightly above 1, and asin would then return NaN; the cap holds it at 1.
    return 2 * earthRadiusKm * std::asin(std::sqrt(std::min(1.0, a)));
}

double initialBearing(LatLon from, LatLon to)
{
    const double phi1 = qDegreesToRadians(from.lat);
    const double phi2 = qDegreesToRadians(to.lat);
    const double dLambda = qDegreesToRadians(to.lon - from.lon);
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x =
        std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    const double degrees = qRadiansToDegrees(std::atan2(y, x));
    // atan2 gives -180..180, so negatives are shifted into 0..<360. For example, due west, -90,
    // becomes 270.
    return degrees < 0 ? degrees + 360.0 : degrees;
}

QList<LatLon> path(LatLon from, LatLon to, int points)
{
    QList<LatLon> result;
    // A count below 1 becomes 1, so dividing by points is well defined and both ends are always
    // returned.
    if (points < 1)
        points = 1;
    const auto unit = [](LatLon p) {
        const double phi = qDegreesToRadians(p.lat), lambda = qDegreesToRadians(p.lon);
        return std::array<double, 3>{std::cos(phi) * std::cos(lambda),
                                     std::cos(phi) * std::sin(lambda), std::sin(phi)};
    };
    const auto a = unit(from), b = unit(to);
    const double dot = std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0);
    const double omega = std::acos(dot);
    result.reserve(points + 1);
    for (int i = 0; i <= points; ++i) {
        const double t = double(i) / points;
        double wa = 1 - t, wb = t;
        // For nearly equal points sin(omega) is close to zero, so plain linear weights are used
        // instead.
        if (omega > 1e-9) {
            wa = std::sin((1 - t) * omega) / std::sin(omega);
            wb = std::sin(t * omega) / std::sin(omega);
        }
        const double x = wa * a[0] + wb * b[0], y = wa * a[1] + wb * b[1],
                     z = wa * a[2] + wb * b[2];
        // The linear weights give a vector shorter than 1. Taking the latitude from atan2 of z
        // against hypot, rather than asin(z), makes the result independent of that length.
        result.append({qRadiansToDegrees(std::atan2(z, std::hypot(x, y))),
                       qRadiansToDegrees(std::atan2(y, x))});
    }
    return result;
}

} // namespace GreatCircle

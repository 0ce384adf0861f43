#include "SolarPosition.h"

#include <QPointF>
#include <QtMath>

#include <cmath>

SolarPosition::SolarPosition(const QDateTime& moment)
{
    const QDateTime utc = moment.toUTC();
    const QDate date = utc.date();
    const double hours = utc.time().msecsSinceStartOfDay() / 3'600'000.0;
    // Fractional year, radians.
    const double gamma = 2 * M_PI / date.daysInYear() * (date.dayOfYear() - 1 + (hours - 12) / 24);
    const double eqTimeMinutes =
        229.18 * (0.000075 + 0.001868 * std::cos(gamma) - 0.032077 * std::sin(gamma) -
                  0.014615 * std::cos(2 * gamma) - 0.040849 * std::sin(2 * gamma));
    const double declination = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma) -
                               0.006758 * std::cos(2 * gamma) + 0.000907 * std::sin(2 * gamma) -
                               0.002697 * std::cos(3 * gamma) + 0.00148 * std::sin(3 * gamma);
    // The Sun is overhead where the true solar time is noon.
    double lon = -15.0 * (hours - 12.0 + eqTimeMinutes / 60.0);
    lon = std::fmod(lon + 540.0, 360.0) - 180.0;
    m_subsolar = {qRadiansToDegrees(declination), lon};
}

bool SolarPosition::isDaylight(LatLon point) const
{
    const double phi = qDegreesToRadians(point.lat);
    const double delta = qDegreesToRadians(m_subsolar.lat);
    const double hourAngle = qDegreesToRadians(point.lon - m_subsolar.lon);
    return std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle) >
           0;
}

double SolarPosition::terminatorLatitude(double lon) const
{
    // The Sun on the horizon: sin(phi) sin(delta) + cos(phi) cos(delta) cos(H) = 0, so
    // tan(phi) = -cos(H) / tan(delta). At an equinox delta is 0 and the terminator is a meridian;
    // a tiny delta keeps the formula defined and bends the line to the poles there.
    double delta = qDegreesToRadians(m_subsolar.lat);
    if (std::abs(delta) < 1e-6)
        delta = delta < 0 ? -1e-6 : 1e-6;
    const double hourAngle = qDegreesToRadians(lon - m_subsolar.lon);
    return qRadiansToDegrees(std::atan(-std::cos(hourAngle) / std::tan(delta)));
}

QList<QPointF> SolarPosition::nightPolygon(double stepDegrees) const
{
    if (!(stepDegrees > 0.01))
        stepDegrees = 2.0;
    QList<QPointF> points;
    const int steps = int(std::ceil(360.0 / stepDegrees));
    points.reserve(steps + 3);
    for (int i = 0; i <= steps; ++i) {
        const double lon = std::min(180.0, -180.0 + i * stepDegrees);
        points.append({lon, terminatorLatitude(lon)});
    }
    // With the Sun north of the equator the south pole is in darkness, and the other way round.
    const double darkPole = m_subsolar.lat >= 0 ? -90.0 : 90.0;
    points.append({180.0, darkPole});
    points.append({-180.0, darkPole});
    return points;
}

#pragma once

#include "LatLon.h"

#include <QDateTime>
#include <QList>

// Where the Sun stands at a moment, and the line between day and night it draws on the Earth.
//
// The Sun's declination and the equation of time come from NOAA's low-precision "General Solar
// Position Calculations" (NOAA Global Monitoring Laboratory): a few terms of a Fourier series in
// the fractional year, good to a fraction of a degree, plenty for a map. Refraction and the
// Sun's size are ignored: the terminator is where the Sun's centre is on the horizon.
class SolarPosition
{
public:
    explicit SolarPosition(const QDateTime& moment);

    // The point where the Sun is overhead.
    LatLon subsolarPoint() const { return m_subsolar; }
    double declination() const { return m_subsolar.lat; }

    // Whether the Sun's centre is above the horizon at a point.
    bool isDaylight(LatLon point) const;

    // The latitude of the terminator at a longitude.
    double terminatorLatitude(double lon) const;

    // The night side as a closed polygon of (longitude, latitude) points, x from -180 to 180 every
    // stepDegrees, closed along the pole in darkness.
    QList<QPointF> nightPolygon(double stepDegrees = 2.0) const;

private:
    LatLon m_subsolar;
};

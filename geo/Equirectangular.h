#pragma once

#include "LatLon.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The equirectangular (plate carrée) projection of the whole Earth into a view, with zoom and pan:
// longitude and latitude map linearly to x and y, at one scale for both. At zoom 1 the whole
// world fits the view, centred; zooming in keeps the view within the world where it can.
class Equirectangular
{
public:
    static constexpr double maxZoom = 64.0;

    void setViewSize(QSizeF size);
    QSizeF viewSize() const { return m_size; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    LatLon centre() const { return m_centre; }
    void setCentre(LatLon centre);

    // Pixels per degree.
    double scale() const { return m_scale; }

    QPointF toScreen(double lat, double lon) const
    {
        return {m_size.width() / 2 + (lon - m_centre.lon) * m_scale,
                m_size.height() / 2 - (lat - m_centre.lat) * m_scale};
    }
    QPointF toScreen(LatLon p) const { return toScreen(p.lat, p.lon); }
    LatLon toLatLon(QPointF screen) const;

    // The rectangle of (longitude, latitude) the view shows: x longitude, y latitude, top the
    // smaller latitude.
    QRectF visibleArea() const;

    // Zooms by factor keeping the point of the Earth under screenPoint where it is (as far as
    // the world's edges allow).
    void zoomAt(QPointF screenPoint, double factor);
    // Moves the map with the mouse by a distance in pixels.
    void panBy(QPointF pixels);

private:
    void update();

    QSizeF m_size{360, 180};
    double m_zoom = 1.0;
    LatLon m_centre;
    double m_scale = 1.0;
};

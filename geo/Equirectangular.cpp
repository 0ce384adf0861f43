/*
 * Keeps the view's size, zoom and centre, and derives from them the scale in pixels per degree.
 * Every setter and move ends in update, which recomputes the scale and pulls the centre back so
 * the view stays within the world. toLatLon is the inverse of the header's toScreen. zoomAt uses
 * both to keep the point under the cursor fixed.
 */
#include "Equirectangular.h"

#include <algorithm>

void Equirectangular::setViewSize(QSizeF size)
{
    // Each side is at least 1, so the scale is never zero and toLatLon never divides by zero.
    m_size = QSizeF(std::max(1.0, size.width()), std::max(1.0, size.height()));
    update();
}

void Equirectangular::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 1.0, maxZoom);
    update();
}

void Equirectangular::setCentre(LatLon centre)
{
    m_centre = centre;
    update();
}

LatLon Equirectangular::toLatLon(QPointF screen) const
{
    return {m_centre.lat - (screen.y() - m_size.height() / 2) / m_scale,
            m_centre.lon + (screen.x() - m_size.width() / 2) / m_scale};
}

QRectF Equirectangular::visibleArea() const
{
    const double halfWidth = m_size.width() / 2 / m_scale;
    const double halfHeight = m_size.height() / 2 / m_scale;
    return QRectF(m_centre.lon - halfWidth, m_centre.lat - halfHeight, 2 * halfWidth,
                  2 * halfHeight);
}

void Equirectangular::zoomAt(QPointF screenPoint, double factor)
{
    const LatLon under = toLatLon(screenPoint);
    m_zoom = std::clamp(m_zoom * factor, 1.0, maxZoom);
    // The scale is recomputed before the new centre is solved, because that centre must use the
    // new scale. update then derives the same scale again and may clamp the centre.
    m_scale = std::min(m_size.width() / 360.0, m_size.height() / 180.0) * m_zoom;
    m_centre = {under.lat + (screenPoint.y() - m_size.height() / 2) / m_scale,
                under.lon - (screenPoint.x() - m_size.width() / 2) / m_scale};
    update();
}

void Equirectangular::panBy(QPointF pixels)
{
    m_centre.lon -= pixels.x() / m_scale;
    m_centre.lat += pixels.y() / m_scale;
    update();
}

void Equirectangular::update()
{
    m_scale = std::min(m_size.width() / 360.0, m_size.height() / 180.0) * m_zoom;
    // Keep the world covering the view where it is larger than the view; centre it where not.
    const double halfWidth = m_size.width() / 2 / m_scale;
    const double halfHeight = m_size.height() / 2 / m_scale;
    // For example, a 720×360 view at zoom 1 has scale 2 and halfWidth 180, so the longitude of the
    // centre is 0. At zoom 2 the scale is 4 and halfWidth 90, so the centre's longitude is clamped
    // to -90..90.
    m_centre.lon =
        halfWidth >= 180 ? 0 : std::clamp(m_centre.lon, -180 + halfWidth, 180 - halfWidth);
    m_centre.lat =
        halfHeight >= 90 ? 0 : std::clamp(m_centre.lat, -90 + halfHeight, 90 - halfHeight);
}

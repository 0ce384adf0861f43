#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// The land and the country borders of the map, read from world-110m.bin (made from Natural
// Earth's 1:110m data by tools/make-world-map, whose header describes the format). Points are
// (longitude, latitude) in degrees, x east, y north.
//
// A land ring that crosses the antimeridian runs past 180 or -180 degrees of longitude, to be
// drawn once more 360 degrees to the other side; a ring around a pole is closed along it at
// latitude -90 or 90, and a segment with an end on the pole is not coastline.
class WorldMap
{
public:
    enum class Kind : quint8 { Land = 1, Border = 2 };

    struct Polyline {
        Kind kind = Kind::Land;
        QList<QPointF> points;
        QRectF bounds; // x longitude, y latitude
    };

    // The map in bytes; nothing when they are not a whole, valid file of the format.
    static std::optional<WorldMap> read(QByteArrayView bytes);

    const QList<Polyline>& polylines() const { return m_polylines; }
    int pointCount() const { return m_pointCount; }

    static constexpr int maxLongitude = 27000; // hundredths of a degree
    static constexpr int maxLatitude = 9000;

private:
    QList<Polyline> m_polylines;
    int m_pointCount = 0;
};

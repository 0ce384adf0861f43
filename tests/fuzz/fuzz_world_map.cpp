// A map file of any bytes: either turned down whole, or every polyline has at least two points
// within range and bounds that hold them, and the point count adds up.
#include "geo/WorldMap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto map = WorldMap::read(QByteArrayView(data, qsizetype(size)));
    if (!map)
        return 0;
    qsizetype points = 0;
    for (const WorldMap::Polyline& line : map->polylines()) {
        if (line.points.size() < 2)
            std::abort();
        for (const QPointF& p : line.points) {
            // The bounds' right and bottom are left + width and top + height: a rounding apart.
            constexpr double e = 1e-9;
            if (std::abs(p.x()) > 270 || std::abs(p.y()) > 90 || p.x() < line.bounds.left() - e ||
                p.x() > line.bounds.right() + e || p.y() < line.bounds.top() - e ||
                p.y() > line.bounds.bottom() + e)
                std::abort();
        }
        points += line.points.size();
    }
    // Four magic bytes, then 3 bytes a polyline and 4 a point.
    if (points != map->pointCount() ||
        qsizetype(size) != 4 + 3 * map->polylines().size() + 4 * points)
        std::abort();
    return 0;
}

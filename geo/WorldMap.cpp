/*
 * Parses a binary map: a four-byte tag, then records until the end, each a kind byte, a
 * little-endian 16-bit point count and that many points of two little-endian signed 16-bit values.
 * Any short record, unknown kind, count below 2 or point out of range rejects the whole file, not
 * just the record.
 */
#include "WorldMap.h"

#include <QtEndian>

#include <algorithm>

std::optional<WorldMap> WorldMap::read(QByteArrayView bytes)
{
    if (bytes.size() < 4 || bytes.first(4) != QByteArrayView("OWM1"))
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    WorldMap map;
    qsizetype at = 4;
    while (at < size) {
        if (size - at < 3)
            return std::nullopt;
        const quint8 kind = data[at];
        const quint16 count = qFromLittleEndian<quint16>(data + at + 1);
        at += 3;
        // The whole point block must fit before any point is read: a count of 3 needs 12 more
        // bytes.
        if ((kind != quint8(Kind::Land) && kind != quint8(Kind::Border)) || count < 2 ||
            size - at < qsizetype(count) * 4)
            return std::nullopt;
        Polyline line;
        line.kind = Kind(kind);
        line.points.reserve(count);
        // The bounds start inverted so that the first point sets them; a count of at least 2
        // guarantees they are set.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < count; ++i, at += 4) {
            const qint16 lon = qFromLittleEndian<qint16>(data + at);
            const qint16 lat = qFromLittleEndian<qint16>(data + at + 2);
            if (std::abs(int(lon)) > maxLongitude || std::abs(int(lat)) > maxLatitude)
                return std::nullopt;
            // Values are hundredths of a degree: 18050 becomes 180.5, allowed because longitudes
            // may run to ±270.
            const QPointF p(lon / 100.0, lat / 100.0);
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
            line.points.append(p);
        }
        line.bounds = QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
        map.m_pointCount += count;
        map.m_polylines.append(std::move(line));
    }
    return map;
}

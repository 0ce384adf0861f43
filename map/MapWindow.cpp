/*
 * Draws a world map with the night side, the transmitter sites of the listed entries and the path
 * from the listener to the selected entry's site, and handles zoom, pan, hover and click.
 * EntrySites maps entries to sites; rebuildMarks turns the listed entries into one mark per
 * positioned site and judgeOnAir flags and reorders the marks from the current minute. Painting
 * reuses a cached base pixmap of grid, land and night, rebuilt only after the minute, size, zoom
 * or pan change, and draws path, marks and caption over it on every paint.
 */
#include "MapWindow.h"

#include "geo/GreatCircle.h"
#include "geo/LocationText.h"
#include "geo/SolarPosition.h"
#include "schedule/OnAirRule.h"

#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor ocean(0xd6, 0xe6, 0xf0);
const QColor land(0xf4, 0xf0, 0xe4);
const QColor coast(0x7f, 0x93, 0xa3);
const QColor border(0xb9, 0xae, 0x9c);
const QColor grid(0xc3, 0xd5, 0xe1);
const QColor night(0x10, 0x1c, 0x3c, 64);
const QColor terminator(0x60, 0x66, 0x70, 170);
const QColor siteListed(0xd9, 0x7a, 0x1e, 150);
const QColor siteOnAir(0xc6, 0x28, 0x28);
const QColor listener(0x15, 0x65, 0xc0);

// Screen pixels: a mark counts as under the pointer within this distance of its centre.
constexpr double hoverRadius = 7.0;
// Tool tips list at most this many entries, then "and N more".
constexpr int toolTipLines = 12;

// A polyline of (longitude, latitude) as screen points, shifted by shift degrees of longitude.
QPolygonF projected(const Equirectangular& projection, const QList<QPointF>& points, double shift)
{
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const QPointF& p : points)
        polygon.append(projection.toScreen(p.y(), p.x() + shift));
    return polygon;
}

QString frequencyText(double kHz)
{
    // Whole kilohertz print without decimals, others with one: 6090 gives "6090", 7432.5 gives
    // "7432.5".
    return QString::number(kHz, 'f', kHz == std::floor(kHz) ? 0 : 1);
}

} // namespace

MapWindow::MapWindow(const ScheduleTable* table, const SiteTable* sites, const WorldMap* world,
                     QWidget* parent)
    : QWidget(parent), m_table(table), m_sites(sites), m_world(world)
{
    setWindowTitle(tr("Map"));
    setMouseTracking(true);
    setMinimumSize(360, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_projection.setViewSize(size());
    setSchedule(table);
}

void MapWindow::setSchedule(const ScheduleTable* table)
{
    m_table = table;
    // Entry sites are worked out once per table; without a table or site table every entry has
    // none.
    m_entrySites = m_table && m_sites ? EntrySites(*m_table, *m_sites) : EntrySites();
    // Listed and selected entry numbers index the old table, so they are dropped with it.
    m_listed.clear();
    m_selectedEntry = -1;
    rebuildMarks();
}

void MapWindow::setListed(const QList<int>& entries)
{
    m_listed = entries;
    rebuildMarks();
}

void MapWindow::setNow(const QDateTime& utc, bool useDaysAndDates)
{
    // Truncated to the minute, 10:15:42.300 becomes 10:15:00, so the base with its night is
    // redrawn at most once a minute; on-air marks are judged on every call.
    const QDateTime minute = utc.toUTC().addSecs(-utc.time().second()).addMSecs(-utc.time().msec());
    if (minute != m_now)
        invalidateBase(); // the night moved
    m_now = minute;
    m_useDaysAndDates = useDaysAndDates;
    judgeOnAir();
    update();
}

void MapWindow::setListener(std::optional<LatLon> location)
{
    m_listener = location;
    update();
}

void MapWindow::selectEntry(int entry)
{
    m_selectedEntry = entry;
    update();
}

void MapWindow::rebuildMarks()
{
    // Marks hold only listed entries whose site is known and has a position; entries outside the
    // current table are skipped.
    m_marks.clear();
    if (m_sites) {
        QHash<int, int> markOfSite;
        for (int entry : std::as_const(m_listed)) {
            if (entry < 0 || entry >= m_entrySites.size())
                continue;
            const int site = m_entrySites.siteOf(entry);
            if (site < 0 || !m_sites->site(site).position)
                continue;
            auto it = markOfSite.constFind(site);
            if (it == markOfSite.cend()) {
                // One mark per site, in order of the first listed entry at it; later entries at
                // the same site join its list.
                it = markOfSite.insert(site, int(m_marks.size()));
                m_marks.append({site, *m_sites->site(site).position, {}, false});
            }
            m_marks[it.value()].entries.append(entry);
        }
    }
    // New marks start off the air, so they must be judged before drawing.
    judgeOnAir();
    update();
}

void MapWindow::judgeOnAir()
{
    // With no table or no time yet, every mark is drawn as merely listed.
    if (!m_table || !m_now.isValid()) {
        for (SiteMark& mark : m_marks)
            mark.onAir = false;
        return;
    }
    const OnAirRule rule(m_now, m_useDaysAndDates);
    for (SiteMark& mark : m_marks) {
        // A site is on the air when any of its listed entries is.
        mark.onAir = std::any_of(mark.entries.cbegin(), mark.entries.cend(),
                                 [&](int entry) { return rule.isOnAir(*m_table, entry); });
    }
    // The strong marks are drawn last, on top.
    std::stable_partition(m_marks.begin(), m_marks.end(),
                          [](const SiteMark& mark) { return !mark.onAir; });
}

QList<QPointF> MapWindow::siteScreenPoints() const
{
    QList<QPointF> points;
    for (const SiteMark& mark : m_marks)
        points.append(m_projection.toScreen(mark.position));
    return points;
}

int MapWindow::markAt(QPointF point) const
{
    int best = -1;
    // Starting at the radius squared, so only marks within hoverRadius pixels can be chosen.
    double bestDistance = hoverRadius * hoverRadius;
    for (int i = 0; i < m_marks.size(); ++i) {
        // Projected on each call, so the answer follows the latest zoom and pan; the index holds
        // only until judgeOnAir reorders the marks.
        const QPointF d = m_projection.toScreen(m_marks.at(i).position) - point;
        const double distance = d.x() * d.x() + d.y() * d.y();
        // Ties go to the later mark, the one drawn on top.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QString MapWindow::toolTipAt(QPointF point) const
{
    const int index = markAt(point);
    // A mark exists only when the site table was set, so m_sites is usable below.
    if (index < 0 || !m_table)
        return {};
    const SiteMark& mark = m_marks.at(index);
    QStringList lines{m_sites->describe(mark.site)};
    if (m_listener) {
        // lround can give 360 for a bearing of 359.6°, which % 360 turns into 0.
        lines.first() +=
            QStringLiteral(", %1 km, %2°")
                .arg(std::lround(GreatCircle::distanceKm(*m_listener, mark.position)))
                .arg(std::lround(GreatCircle::initialBearing(*m_listener, mark.position)) % 360);
    }
    for (int i = 0; i < mark.entries.size() && i < toolTipLines; ++i) {
        const int entry = mark.entries.at(i);
        // One line per entry in listed order: frequency, the entry's time text and station.
        lines << QStringLiteral("%1 kHz  %2  %3")
                     .arg(frequencyText(m_table->freqArray.at(entry)), m_table->timeArray.at(entry),
                          m_table->stationArray.at(entry));
    }
    // With 15 entries, 12 lines are shown and then "and 3 more".
    if (mark.entries.size() > toolTipLines)
        lines << tr("and %n more", nullptr, int(mark.entries.size()) - toolTipLines);
    return lines.join(u'\n');
}

void MapWindow::invalidateBase()
{
    m_baseValid = false;
}

void MapWindow::drawBase(QPainter& painter) const
{
    // The window colour shows outside the map when it is zoomed out or panned past an edge.
    painter.fillRect(rect(), palette().window());
    const QPointF topLeft = m_projection.toScreen(90, -180);
    const QPointF bottomRight = m_projection.toScreen(-90, 180);
    // The ocean covers exactly the world rectangle from 90°N, 180°W to 90°S, 180°E.
    painter.fillRect(QRectF(topLeft, bottomRight), ocean);
    painter.setRenderHint(QPainter::Antialiasing);
    // A grid every 30 degrees.
    painter.setPen(QPen(grid, 0.8));
    // Meridians every 30° from -150 to 150 and parallels from -60 to 60; the map's edges are left
    // to the ocean fill.
    for (int lon = -150; lon <= 150; lon += 30)
        painter.drawLine(m_projection.toScreen(90, lon), m_projection.toScreen(-90, lon));
    for (int lat = -60; lat <= 60; lat += 30)
        painter.drawLine(m_projection.toScreen(lat, -180), m_projection.toScreen(lat, 180));
    if (!m_world)
        return;
    const QRectF visible = m_projection.visibleArea();
    // The copies of one polyline to draw: unshifted and one world-width west and east, each kept
    // only when it meets the visible area and reaches into -180..180.
    const auto shiftsOf = [&](const QRectF& bounds) {
        QList<double> shifts;
        for (double shift : {0.0, -360.0, 360.0}) {
            const QRectF moved = bounds.translated(shift, 0);
            if (moved.right() >= visible.left() && moved.left() <= visible.right() &&
                moved.bottom() >= visible.top() && moved.top() <= visible.bottom() &&
                moved.right() >= -180 && moved.left() <= 180)
                shifts.append(shift);
        }
        return shifts;
    };
    // Land filled, then its coasts (but not the closing edges along a pole), then the borders.
    QPainterPath landPath;
    landPath.setFillRule(Qt::WindingFill);
    QPainterPath coastPath;
    QPainterPath borderPath;
    for (const WorldMap::Polyline& line : m_world->polylines()) {
        for (double shift : shiftsOf(line.bounds)) {
            const QPolygonF polygon = projected(m_projection, line.points, shift);
            if (line.kind == WorldMap::Kind::Land) {
                landPath.addPolygon(polygon);
                // Under the winding rule, overlapping rings drawn in the same direction stay
                // filled instead of alternating as with odd-even.
                landPath.closeSubpath();
                const qsizetype n = line.points.size();
                bool drawing = false;
                for (qsizetype i = 0; i < n; ++i) {
                    const QPointF& a = line.points.at(i);
                    const QPointF& b = line.points.at((i + 1) % n);
                    // A segment with either end at a pole is not stroked, and the next drawn
                    // segment starts a new subpath with moveTo.
                    if (std::abs(a.y()) >= 90 || std::abs(b.y()) >= 90) {
                        drawing = false;
                        continue;
                    }
                    if (!drawing)
                        coastPath.moveTo(polygon.at(i));
                    // (i + 1) % n wraps to the first point, so the ring's closing edge is stroked
                    // too unless it touches a pole.
                    coastPath.lineTo(polygon.at((i + 1) % n));
                    drawing = true;
                }
            } else {
                borderPath.addPolygon(polygon);
            }
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(land);
    painter.drawPath(landPath);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 0.7));
    painter.drawPath(borderPath);
    painter.setPen(QPen(coast, 0.9));
    painter.drawPath(coastPath);
}

void MapWindow::drawNight(QPainter& painter) const
{
    if (!m_now.isValid())
        return;
    // The night depends only on the minute in m_now, which is why it can live in the cached base.
    const SolarPosition sun(m_now);
    const QList<QPointF> polygon = sun.nightPolygon(1.0);
    const QPolygonF night_ = projected(m_projection, polygon, 0);
    const QPointF topLeft = m_projection.toScreen(90, -180);
    const QPointF bottomRight = m_projection.toScreen(-90, 180);
    painter.save();
    // Clipped to the world rectangle so the shading never spills onto the window colour beyond the
    // map.
    painter.setClipRect(QRectF(topLeft, bottomRight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(night);
    painter.drawPolygon(night_);
    // The terminator itself: the polygon less its closing points along the pole.
    painter.setPen(QPen(terminator, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(night_.constData(), int(night_.size()) - 2);
    painter.restore();
}

void MapWindow::drawPath(QPainter& painter) const
{
    // A path needs a listener and a selected entry inside the current table.
    if (!m_listener || m_selectedEntry < 0 || m_selectedEntry >= m_entrySites.size())
        return;
    const int site = m_entrySites.siteOf(m_selectedEntry);
    if (site < 0 || !m_sites->site(site).position)
        return;
    const LatLon to = *m_sites->site(site).position;
    const QList<LatLon> path = GreatCircle::path(*m_listener, to, 128);
    // Split where the path crosses the antimeridian.
    QPainterPath line;
    for (int i = 0; i < path.size(); ++i) {
        const QPointF p = m_projection.toScreen(path.at(i));
        // A longitude jump of more than 180° between neighbours, such as 179° to -179°, starts a
        // new subpath instead of a line across the whole map.
        if (i == 0 || std::abs(path.at(i).lon - path.at(i - 1).lon) > 180)
            line.moveTo(p);
        else
            line.lineTo(p);
    }
    // A wider translucent white line beneath the blue one keeps the path visible over land and
    // night.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(line);
    painter.setPen(QPen(listener, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(line);
    const QPointF end = m_projection.toScreen(to);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(listener, 2.0));
    painter.drawEllipse(end, 8, 8);
}

void MapWindow::makeSprites()
{
    const qreal ratio = devicePixelRatioF();
    const auto sprite = [ratio](double radius, const QPen& pen, const QColor& fill) {
        // Room for the circle plus pen and antialiasing: radius 3.2 gives a 10-pixel side, 4.5
        // gives 12.
        const int side = int(std::ceil(2 * radius + 3));
        // Sized in device pixels and tagged with the ratio, so the sprite stays sharp on dense
        // screens.
        QPixmap pixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
        return pixmap;
    };
    m_listedSprite = sprite(3.2, Qt::NoPen, siteListed);
    m_onAirSprite = sprite(4.5, QPen(Qt::white, 1.2), siteOnAir);
}

void MapWindow::drawMarks(QPainter& painter) const
{
    // A dot whose centre lies up to 8 pixels outside still shows its visible part.
    const QRectF area = QRectF(rect()).adjusted(-8, -8, 8, 8);
    for (const SiteMark& mark : m_marks) {
        const QPointF p = m_projection.toScreen(mark.position);
        if (!area.contains(p))
            continue;
        const QPixmap& sprite = mark.onAir ? m_onAirSprite : m_listedSprite;
        const double half = sprite.width() / sprite.devicePixelRatio() / 2.0;
        painter.drawPixmap(QPointF(p.x() - half, p.y() - half), sprite);
    }
    if (m_listener) {
        const QPointF p = m_projection.toScreen(*m_listener);
        painter.setPen(QPen(Qt::white, 2.0));
        painter.setBrush(listener);
        painter.drawEllipse(p, 7, 7);
        painter.setPen(QPen(QColor(0x0b, 0x3d, 0x78), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(p, 8.5, 8.5);
    }
}

void MapWindow::drawCaption(QPainter& painter) const
{
    QStringList parts;
    int onAir = 0;
    for (const SiteMark& mark : m_marks)
        onAir += mark.onAir ? 1 : 0;
    parts << tr("%n site(s)", nullptr, int(m_marks.size())) + tr(", %1 on the air").arg(onAir);
    if (m_now.isValid())
        parts << tr("night at %1 UTC").arg(m_now.toString(QStringLiteral("HH:mm")));
    if (m_listener)
        parts << tr("you: %1").arg(LocationText::format(*m_listener));
    // The selected site's distance and bearing appear only when a listener and a positioned site
    // are both known.
    if (m_listener && m_selectedEntry >= 0 && m_selectedEntry < m_entrySites.size()) {
        const int site = m_entrySites.siteOf(m_selectedEntry);
        if (site >= 0 && m_sites->site(site).position) {
            const LatLon to = *m_sites->site(site).position;
            parts << tr("%1: %2 km, %3°")
                         .arg(m_sites->site(site).name)
                         .arg(std::lround(GreatCircle::distanceKm(*m_listener, to)))
                         .arg(std::lround(GreatCircle::initialBearing(*m_listener, to)) % 360);
        }
    }
    const QString text = parts.join(QStringLiteral("   ·   "));
    const QFontMetrics metrics(font());
    // Sits 6 pixels in from the left and bottom, as wide as the text plus padding but at most the
    // widget's width less 12.
    const QRectF box(6, height() - metrics.height() - 10,
                     std::min<double>(width() - 12, metrics.horizontalAdvance(text) + 16),
                     metrics.height() + 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QColor(0x30, 0x36, 0x40));
    // Text still too long for the box ends with an ellipsis.
    painter.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(text, Qt::ElideRight, int(box.width()) - 16));
}

void MapWindow::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // Rebuilt when flagged or when the widget size or device pixel ratio changed, as after moving
    // to another screen.
    if (!m_baseValid || m_base.size() != size() * ratio) {
        m_base = QPixmap(size() * ratio);
        m_base.setDevicePixelRatio(ratio);
        QPainter basePainter(&m_base);
        drawBase(basePainter);
        drawNight(basePainter);
        m_baseValid = true;
    }
    if (m_onAirSprite.isNull() || m_onAirSprite.devicePixelRatio() != ratio)
        makeSprites();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_base);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPath(painter);
    drawMarks(painter);
    drawCaption(painter);
}

void MapWindow::resizeEvent(QResizeEvent* event)
{
    m_projection.setViewSize(size());
    // The projection's view size changed, so every cached pixel is stale.
    invalidateBase();
    QWidget::resizeEvent(event);
}

void MapWindow::wheelEvent(QWheelEvent* event)
{
    // A standard wheel notch is 120 units: one notch scales by 1.25 about the pointer, the
    // opposite notch by 0.8.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    m_projection.zoomAt(event->position(), std::pow(1.25, steps));
    invalidateBase();
    update();
    event->accept();
}

void MapWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedAt = event->position();
    m_lastDragPoint = event->position();
    m_dragged = false;
}

void MapWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Moves under 4 pixels of Manhattan distance leave the press a click; once past that, it stays
    // a drag until release.
    if (!m_dragged && (event->position() - *m_pressedAt).manhattanLength() < 4)
        return;
    m_dragged = true;
    setCursor(Qt::ClosedHandCursor);
    // Pans by the step since the last move, not since the press, so each event moves the map only
    // by its own delta.
    m_projection.panBy(event->position() - m_lastDragPoint);
    m_lastDragPoint = event->position();
    invalidateBase();
    update();
}

void MapWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return;
    m_pressedAt.reset();
    unsetCursor();
    // A drag ends here; only a press that never moved 4 pixels can pick a mark.
    if (m_dragged)
        return;
    const int index = markAt(event->position());
    if (index >= 0)
        Q_EMIT entriesClicked(m_marks.at(index).entries);
}

bool MapWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

/*
 * Draws the timeline into a rectangle: a frequency header on the left, a UTC ruler on top and the
 * bars area filling the rest. Everything it draws comes from a TimelineScene holding the layout,
 * axis, table and optional colours and favourites. barsArea, barRect and rowAt serve both painting
 * and hit testing, so a point maps back to the bar drawn under it. paint() draws the bars area
 * under a clip, then the header and ruler over their strips, and returns how many bars it drew.
 */
#include "TimelinePainter.h"

#include "view/ScheduleListModel.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The now line: Paul Tol's vibrant magenta, apart from every bar colour and from both palettes.
const QColor nowColour(0xEE, 0x33, 0x77);

// A straight blend of each channel: 0 gives a, 1 gives b, 0.25 a quarter of the way to b; alpha is
// not blended and the result is opaque.
QColor mix(const QColor& a, const QColor& b, double towardB)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * towardB),
                            float(a.greenF() + (b.greenF() - a.greenF()) * towardB),
                            float(a.blueF() + (b.blueF() - a.blueF()) * towardB));
}

// Minutes of the day as zero-padded hours and minutes: 75 gives 01:15.
QString clockText(int minute)
{
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TimelinePainter::TimelinePainter(const QFont& font)
    : m_font(font), m_boldFont(font), m_metrics(font), m_boldMetrics(font)
{
    m_boldFont.setBold(true);
    m_boldMetrics = QFontMetrics(m_boldFont);
    // Rows fit the bold font with 3 pixels above and below, so bold on-air text never needs a
    // taller row.
    m_rowHeight = m_boldMetrics.height() + 6;
    // Room for a frequency of five digits and two decimals, plus a margin.
    m_headerWidth = m_metrics.horizontalAdvance(QStringLiteral("29999.99")) + 14;
    m_rulerHeight = m_metrics.height() + 12;
}

QRect TimelinePainter::barsArea(QSize size) const
{
    // Each side is at least one pixel, so minuteAt and the hit slack never divide by zero.
    return QRect(m_headerWidth, m_rulerHeight, std::max(1, size.width() - m_headerWidth),
                 std::max(1, size.height() - m_rulerHeight));
}

QColor TimelinePainter::textOn(const QColor& fill)
{
    // Relative luminance from the Rec. 709 weights on the stored channels; a fill above 0.45 gets
    // black text, any other white.
    const double luminance = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
    return luminance > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

QRectF TimelinePainter::barRect(const TimelineScene& scene, int bar, QSize size) const
{
    const QRect area = barsArea(size);
    const TimelineBar& b = scene.layout->bar(bar);
    double x0 = area.left() + scene.axis->x(b.from, area.width());
    double x1 = area.left() + scene.axis->x(b.to, area.width());
    // A bar is at least 2 pixels wide, so a one-minute bar stays visible at the whole-day zoom.
    if (x1 - x0 < 2)
        x1 = x0 + 2;
    // A row's place follows from its number alone, shifted by the scroll; one pixel in at top and
    // bottom leaves a gap between rows.
    const double y = area.top() + double(b.row) * m_rowHeight - scene.scrollY + 1;
    return QRectF(x0, y, x1 - x0, m_rowHeight - 2);
}

int TimelinePainter::rowAt(const TimelineScene& scene, int y, QSize size) const
{
    const QRect area = barsArea(size);
    if (y < area.top())
        return -1;
    // Integer division: with rows 20 pixels high, a y 5 pixels into the area at scroll 30 gives
    // row 1; rows past the last are left for callers to reject.
    return (y - area.top() + scene.scrollY) / m_rowHeight;
}

int TimelinePainter::barAt(const TimelineScene& scene, QPoint point, QSize size) const
{
    const QRect area = barsArea(size);
    const int row = rowAt(scene, point.y(), size);
    if (row < 0 || point.x() < area.left() || row >= scene.layout->rowCount())
        return -1;
    const double minute = scene.axis->minuteAt(point.x() - area.left(), area.width());
    if (const int bar = scene.layout->barAt(row, minute); bar >= 0)
        return bar;
    // A bar narrower than it is drawn (a minute at the whole day) is hit by its 2 pixels.
    const double slack = 2 * scene.axis->span() / area.width();
    // Tried again 2 pixels to the left, matching barRect's least width, so the widened part of a
    // narrow bar is hit.
    return scene.layout->barAt(row, minute - slack);
}

int TimelinePainter::paint(QPainter& painter, QSize size, const TimelineScene& scene,
                           const QPalette& palette) const
{
    const QRect area = barsArea(size);
    const TimelineLayout& layout = *scene.layout;
    const TimeAxis& axis = *scene.axis;
    painter.fillRect(QRect(QPoint(0, 0), size), palette.color(QPalette::Base));

    // Only rows reaching into the area are visited; with no rows lastRow is -1 and both row loops
    // are skipped.
    const int firstRow = std::max(0, scene.scrollY / m_rowHeight);
    const int lastRow =
        std::min(layout.rowCount() - 1, (scene.scrollY + area.height() - 1) / m_rowHeight);
    const double firstMinute = axis.first();
    const double lastMinute = axis.last();
    const double width = area.width();

    painter.save();
    painter.setClipRect(area);
    // Every other hour shaded, and a line at each hour.
    const QColor shade = mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.04);
    const QColor hourLine = mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.15);
    // From the hour that holds the first shown minute; odd hours are shaded and each hour's line
    // is drawn at its start.
    for (int hour = int(firstMinute) / 60; hour * 60 < lastMinute; ++hour) {
        const double x0 = area.left() + axis.x(hour * 60, width);
        const double x1 = area.left() + axis.x(hour * 60 + 60, width);
        if (hour % 2 == 1)
            painter.fillRect(QRectF(x0, area.top(), x1 - x0, area.height()), shade);
        painter.setPen(hourLine);
        painter.drawLine(QPointF(x0, area.top()), QPointF(x0, area.bottom() + 1));
    }
    // A line between lanes.
    const QColor laneLine = mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.22);
    painter.setPen(laneLine);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int lane = layout.rowLane(row);
        // A line at the top of each lane's first visible row, but none above row 0.
        if (row > 0 && layout.laneFirstRow(lane) == row) {
            const int y = area.top() + row * m_rowHeight - scene.scrollY;
            painter.drawLine(area.left(), y, area.right(), y);
        }
    }

    int drawn = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Only the bars reaching into the shown minutes are painted, found by binary search within
        // the row.
        const auto [first, last] = layout.barsInRow(row, firstMinute, lastMinute);
        for (int bar = first; bar < last; ++bar) {
            paintBar(painter, barRect(scene, bar, size), scene, bar, palette);
            ++drawn;
        }
    }
    // The selection frame is drawn after every bar and a pixel larger, so no neighbour covers it.
    if (scene.selectedBar >= 0 && scene.selectedBar < layout.barCount()) {
        const QRectF rect = barRect(scene, scene.selectedBar, size).adjusted(-1, -1, 1, 1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette.color(QPalette::Highlight), 2.5));
        painter.drawRect(rect);
    }
    // The now line comes last, over bars and selection.
    if (scene.nowMinute >= firstMinute && scene.nowMinute <= lastMinute) {
        const double x = area.left() + axis.x(scene.nowMinute, width);
        painter.setPen(QPen(nowColour, 2));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom() + 1));
    }
    painter.restore();

    // Header and ruler are drawn after the clip is restored, each over its own strip.
    paintHeader(painter, size, scene, firstRow, lastRow, palette);
    paintRuler(painter, size, scene, palette);
    return drawn;
}

void TimelinePainter::paintBar(QPainter& painter, const QRectF& rect, const TimelineScene& scene,
                               int bar, const QPalette& palette) const
{
    const TimelineBar& b = scene.layout->bar(bar);
    const BarState state = scene.layout->state(bar);
    // Without bar colours every bar is grey.
    const int colour = scene.barColours ? scene.barColours->at(bar) : ColourKeys::other;
    const QColor base = palette.color(QPalette::Base);
    const QColor ink = palette.color(QPalette::Text);
    const QColor own = QColor::fromRgb(ColourKeys::rgb(colour));
    // Strong: the full colour in a dark (light on a dark palette) frame; today: the colour a
    // little towards the background; not today: nearly the background, in a dotted frame.
    QColor fill = own;
    // The strong frame: the bar's colour three quarters of the way to the text colour.
    QPen edge(mix(own, ink, 0.75), 1.5);
    if (state == BarState::Today) {
        fill = mix(own, base, 0.35);
        edge = QPen(mix(own, ink, 0.3), 1);
    } else if (state == BarState::NotToday) {
        fill = mix(own, base, 0.8);
        edge = QPen(mix(own, ink, 0.15), 1, Qt::DotLine);
    }
    painter.setPen(edge);
    painter.setBrush(fill);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));

    // The text colour follows the fill as drawn; a faded bar's text is faded toward its fill as
    // well.
    QColor text = textOn(fill);
    if (state == BarState::NotToday)
        text = mix(text, fill, 0.45);
    const bool favourite = scene.favourites && scene.favourites->contains(b.entry);
    if (favourite) {
        // A corner mark: a shape, not a colour, so that every reader sees it.
        const double side = std::min(rect.height() * 0.55, rect.width());
        QPainterPath corner;
        corner.moveTo(rect.topLeft());
        corner.lineTo(rect.left() + side, rect.top());
        corner.lineTo(rect.left(), rect.top() + side);
        corner.closeSubpath();
        painter.fillPath(corner, text);
    }
    const double textWidth = rect.width() - 8;
    // A bar with under 10 pixels for text gets no label.
    if (textWidth < 10)
        return;
    const bool strong = state == BarState::OnAirNow;
    const QFontMetrics& metrics = strong ? m_boldMetrics : m_metrics;
    const QString station = scene.table->stationArray.at(b.entry).trimmed();
    const QString shown = metrics.elidedText(station, Qt::ElideRight, int(textWidth));
    // A label elided down to one character, while the name has more, is left out.
    if (shown.size() <= 1 && station.size() > 1)
        return;
    painter.setFont(strong ? m_boldFont : m_font);
    painter.setPen(text);
    // The text starts a pixel further in when the corner mark is there.
    painter.drawText(rect.adjusted(favourite ? 5 : 4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     shown);
}

void TimelinePainter::paintHeader(QPainter& painter, QSize size, const TimelineScene& scene,
                                  int firstRow, int lastRow, const QPalette& palette) const
{
    const QRect area = barsArea(size);
    const QRect header(0, area.top(), m_headerWidth, area.height());
    painter.fillRect(header, palette.color(QPalette::Window));
    painter.save();
    painter.setClipRect(header);
    painter.setFont(m_font);
    const QColor line =
        mix(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.25);
    // Steps lane by lane, jumping to the next lane's first row, so each lane's frequency is drawn
    // once.
    for (int row = firstRow; row <= lastRow;) {
        const int lane = scene.layout->rowLane(row);
        // A lane's top lies above the area when the lane is scrolled partly out.
        const int top = area.top() + scene.layout->laneFirstRow(lane) * m_rowHeight - scene.scrollY;
        const int bottom = top + scene.layout->laneRowCount(lane) * m_rowHeight;
        // A lane that begins above the top keeps its frequency in sight.
        const int textTop = std::max(top, area.top());
        painter.setPen(palette.color(QPalette::WindowText));
        // The text box is one row high, or less when little of the lane is left below the top.
        painter.drawText(
            QRect(4, textTop, m_headerWidth - 10, std::min(m_rowHeight, bottom - textTop)),
            Qt::AlignVCenter | Qt::AlignRight,
            ScheduleListModel::frequencyText(scene.layout->laneFrequency(lane)));
        painter.setPen(line);
        painter.drawLine(0, bottom, m_headerWidth, bottom);
        row = scene.layout->laneFirstRow(lane) + scene.layout->laneRowCount(lane);
    }
    painter.restore();
    painter.setPen(line);
    // The header's right edge runs down to the bottom of the widget.
    painter.drawLine(m_headerWidth - 1, area.top(), m_headerWidth - 1, size.height());
}

void TimelinePainter::paintRuler(QPainter& painter, QSize size, const TimelineScene& scene,
                                 const QPalette& palette) const
{
    const QRect area = barsArea(size);
    const TimeAxis& axis = *scene.axis;
    const double width = area.width();
    painter.fillRect(QRect(0, 0, size.width(), m_rulerHeight), palette.color(QPalette::Window));
    const QColor textColour = palette.color(QPalette::WindowText);
    const QColor line = mix(palette.color(QPalette::Window), textColour, 0.35);
    painter.setFont(m_font);
    painter.setPen(textColour);
    painter.drawText(QRect(0, 0, m_headerWidth - 6, m_rulerHeight), Qt::AlignCenter,
                     QStringLiteral("UTC"));

    // Ticks take the smallest step at least 7 pixels apart; labels take the smallest that fits a
    // clock label below an hour, or an hour number from an hour up. At 0.5 pixels a minute, ticks
    // fall every 15 minutes (7.5 pixels), and hour labels 40 pixels wide every 120.
    const double pixelsPerMinute = width / axis.span();
    static constexpr int steps[] = {5, 10, 15, 30, 60, 120, 180, 360, 720};
    // If no step is wide enough the largest is kept.
    int tickStep = 720;
    for (const int step : steps)
        if (step * pixelsPerMinute >= 7) {
            tickStep = step;
            break;
        }
    const int labelWidth = m_metrics.horizontalAdvance(QStringLiteral("00:00")) + 14;
    const int hourLabelWidth = m_metrics.horizontalAdvance(QStringLiteral("00")) + 12;
    int labelStep = 720;
    for (const int step : steps)
        if (step * pixelsPerMinute >= (step < 60 ? labelWidth : hourLabelWidth)) {
            labelStep = step;
            break;
        }

    painter.save();
    // The clip reaches half an hour label past each side of the bars area, so end labels are not
    // cut.
    painter.setClipRect(
        QRect(area.left() - hourLabelWidth / 2, 0, area.width() + hourLabelWidth, m_rulerHeight));
    const int bottom = m_rulerHeight - 1;
    // From the last multiple of the tick step at or below the first shown minute; the half-minute
    // slack keeps ticks that lie right on either edge.
    for (int minute = int(axis.first()) / tickStep * tickStep; minute <= axis.last() + 0.5;
         minute += tickStep) {
        if (minute < axis.first() - 0.5)
            continue;
        const double x = area.left() + axis.x(minute, width);
        // Labelled ticks are 6 pixels long, other hour ticks 4, the rest 2.
        const bool labelled = minute % labelStep == 0;
        const bool hour = minute % 60 == 0;
        painter.setPen(line);
        painter.drawLine(QPointF(x, bottom - (labelled ? 6 : hour ? 4 : 2)), QPointF(x, bottom));
        if (!labelled)
            continue;
        // Hour numbers alone once labels are an hour or more apart.
        const QString text = labelStep >= 60
                                 ? QStringLiteral("%1").arg(minute / 60, 2, 10, QLatin1Char('0'))
                                 : clockText(minute);
        const int w = m_metrics.horizontalAdvance(text);
        // The labels at the ends stay inside the ruler.
        double left = x - w / 2.0;
        left = std::clamp(left, double(area.left()) - 2, double(area.right()) - w + 2);
        painter.setPen(textColour);
        painter.drawText(QRectF(left, 2, w, bottom - 8), Qt::AlignCenter, text);
    }
    painter.restore();
    painter.setPen(line);
    painter.drawLine(0, bottom, size.width(), bottom);

    if (scene.nowMinute >= axis.first() && scene.nowMinute <= axis.last()) {
        const double x = area.left() + axis.x(scene.nowMinute, width);
        const QString text = clockText(scene.nowMinute);
        const int w = m_boldMetrics.horizontalAdvance(text) + 8;
        // The now label is kept within the bars area.
        const double left = std::clamp(x - w / 2.0, double(area.left()), double(area.right() - w));
        const QRectF box(left, 2, w, bottom - 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(nowColour);
        painter.drawRoundedRect(box, 3, 3);
        painter.setFont(m_boldFont);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
        painter.setPen(QPen(nowColour, 2));
        // A stem joins the label to the ruler's bottom edge, carrying on the now line below it.
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x, bottom));
    }
}

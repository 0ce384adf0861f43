#pragma once

#include "ColourKeys.h"
#include "TimeAxis.h"
#include "TimelineLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QRect>
#include <QSet>

class QPainter;

// Everything one picture of the timeline shows.
struct TimelineScene {
    const ScheduleTable* table = nullptr;
    const TimelineLayout* layout = nullptr;
    const TimeAxis* axis = nullptr;
    const QList<qint8>* barColours = nullptr; // per bar: an index into ColourKeys::colours
    const QSet<int>* favourites = nullptr;
    int selectedBar = -1;
    int nowMinute = -1; // the UTC minute of the day; -1 draws no now line
    int scrollY = 0;    // pixels of rows scrolled past the top
};

// Draws the timeline into a rectangle of a given size: the hour ruler across the top, the lanes'
// frequencies down the left, the bars between. Only the rows and minutes in sight are visited, so
// a picture costs the same for a season as for five.
class TimelinePainter
{
public:
    explicit TimelinePainter(const QFont& font = QFont());

    int rowHeight() const { return m_rowHeight; }
    int headerWidth() const { return m_headerWidth; }
    int rulerHeight() const { return m_rulerHeight; }
    // Where the bars go in a picture of that size.
    QRect barsArea(QSize size) const;

    // Paints the whole picture; returns how many bars it drew.
    int paint(QPainter& painter, QSize size, const TimelineScene& scene,
              const QPalette& palette) const;

    QRectF barRect(const TimelineScene& scene, int bar, QSize size) const;
    // The row under a y of the picture (may lie past the rows), or -1 above the bars.
    int rowAt(const TimelineScene& scene, int y, QSize size) const;
    // The bar under a point, -1 when none.
    int barAt(const TimelineScene& scene, QPoint point, QSize size) const;
    // The text colour that reads best on a fill: black or white.
    static QColor textOn(const QColor& fill);

private:
    void paintRuler(QPainter& painter, QSize size, const TimelineScene& scene,
                    const QPalette& palette) const;
    void paintHeader(QPainter& painter, QSize size, const TimelineScene& scene, int firstRow,
                     int lastRow, const QPalette& palette) const;
    void paintBar(QPainter& painter, const QRectF& rect, const TimelineScene& scene, int bar,
                  const QPalette& palette) const;

    QFont m_font;
    QFont m_boldFont;
    QFontMetrics m_metrics;
    QFontMetrics m_boldMetrics;
    int m_rowHeight;
    int m_headerWidth;
    int m_rulerHeight;
};

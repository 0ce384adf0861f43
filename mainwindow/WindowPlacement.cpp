/*
 * Computes window rectangles from rectangles alone: restored picks the screen the stored rectangle
 * overlaps most, bounds its size between that screen and the minimum, and slides it inside;
 * centredOver centres a size over another window.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {

namespace {

qint64 area(const QRect& r)
{
    return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

// The rectangle moved (not resized) so that as much of it as can lies inside the screen, its
// top-left corner always inside.
QRect movedInside(QRect r, const QRect& screen)
{
    // With screen left 0, right 1919 and width 800, a left of 1500 moves to 1120; a window wider
    // than the screen keeps its left at the screen's.
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() + 1 - r.width())));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() + 1 - r.height())));
    return r;
}

} // namespace

QRect restored(const QRect& stored, const QList<QRect>& screens, QSize minimum)
{
    if (stored.width() <= 0 || stored.height() <= 0 || screens.isEmpty())
        return {};
    qsizetype best = 0;
    qint64 bestOverlap = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const qint64 overlap = area(screens.at(i).intersected(stored));
        if (overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    const QRect screen = screens.at(best);
    // expandedTo comes last, so the minimum wins over a screen smaller than it.
    const QSize size = stored.size().boundedTo(screen.size()).expandedTo(minimum);
    QRect r(stored.topLeft(), size);
    if (bestOverlap == 0)
        r.moveCenter(screen.center());
    return movedInside(r, screen);
}

QRect centredOver(const QRect& over, QSize size, const QRect& screen)
{
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.center());
    return screen.isValid() ? movedInside(r, screen) : r;
}

} // namespace WindowPlacement

#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where windows go on the screens there are now: pure rules on rectangles, in the desktop's
// coordinates. A screen is given by its available area (without panels and docks).
namespace WindowPlacement {

// A stored window rectangle put back where it can be seen: on the screen it overlaps most (the
// first screen when it overlaps none, as when that monitor is gone), no larger than that screen
// and no smaller than minimum, and moved inside the screen where it stuck out; a window that
// did not overlap any screen is centred on the first. An empty stored rectangle, or no screen,
// gives an empty rectangle: the system places the window.
QRect restored(const QRect& stored, const QList<QRect>& screens, QSize minimum);

// The rectangle of a window of the given size centred over another window, moved inside the
// screen where it would stick out.
QRect centredOver(const QRect& over, QSize size, const QRect& screen);

} // namespace WindowPlacement

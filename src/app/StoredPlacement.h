// Whether a window rectangle stored at the last close can be given to the window again: a
// damaged or outdated entry must not open the window where nobody can see or reach it.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace storedplacement {

// How wide, in title-bar heights, the piece of the title bar on a screen must be for the user
// to take hold of the window with the mouse.
constexpr int reachableTitleWidths = 3;

// True when outer (in screen pixels, frame included) is at least minimum in size and a piece of
// its top titleBarHeight rows, whole in height and reachableTitleWidths title bars wide, lies on
// one of screens (their available areas).
bool isReachable(const QRect &outer, const QSize &minimum, const QList<QRect> &screens, int titleBarHeight);

} // namespace storedplacement

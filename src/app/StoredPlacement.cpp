// The stored-placement check: size first, then a title bar a user can take hold of.
#include "app/StoredPlacement.h"

namespace storedplacement {

bool isReachable(const QRect &outer, const QSize &minimum, const QList<QRect> &screens, int titleBarHeight)
{
    if (outer.width() < minimum.width() || outer.height() < minimum.height())
        return false;
    const QRect titleBar(outer.left(), outer.top(), outer.width(), titleBarHeight);
    for (const QRect &screen : screens) {
        const QRect onScreen = titleBar.intersected(screen);
        if (onScreen.height() >= titleBarHeight && onScreen.width() >= reachableTitleWidths * titleBarHeight)
            return true;
    }
    return false;
}

} // namespace storedplacement

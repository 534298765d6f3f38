// Bringing a window on the screen with the keyboard focus in tests, as a user's click would,
// waiting as long as a loaded machine needs.
#pragma once

#include <QTest>
#include <QWidget>

namespace testing {

// False when the window never showed or never became the active one.
inline bool showActive(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, 30000);
}

} // namespace testing

// Top-level windows on the desktop: key presses for another program's window found by its
// title (the player's reload), and giving the focus back to one of our own windows.
#pragma once

#include <QString>

namespace platform {

class WindowKeys {
public:
    enum class Key { Down, Up };

    virtual ~WindowKeys() = default;

    // Activates the first top-level window whose title equals, begins with or ends with
    // titlePart (compared without regard to case), sends it one key press and waits until
    // the press was processed. False (with *error filled when given) on any failure.
    virtual bool sendKey(const QString &titlePart, Key key, QString *error = nullptr) = 0;
    // Whether a top-level window with such a title is there, without touching it.
    virtual bool hasWindow(const QString &titlePart) = 0;
    // Activates this program's own top-level window with the native id window the way
    // sendKey activates, and waits until it has the focus.
    virtual bool activateOwnWindow(quintptr window, QString *error = nullptr) = 0;
};

} // namespace platform

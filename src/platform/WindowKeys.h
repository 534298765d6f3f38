// Key presses for another program's window, found by its title (the player's reload).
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
};

} // namespace platform

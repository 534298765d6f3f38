// Window activation and key presses on X11, through the XTEST extension.
#pragma once

#include "platform/WindowKeys.h"

namespace platform {

class X11WindowKeys : public WindowKeys {
public:
    bool sendKey(const QString &titlePart, Key key, QString *error = nullptr) override;
    bool hasWindow(const QString &titlePart) override;
    bool activateOwnWindow(quintptr window, QString *error = nullptr) override;
};

} // namespace platform

// The frame every small window of the program asks for: a title bar with a close button,
// no minimise or maximise button, a fixed size. Shared by the message boxes built here and
// the tool windows above, so the one rule that tells openbox about such frames meets both.
#pragma once

#include <Qt>

namespace platform {

// Customize: the title bar carries the hints named here and none of Qt's defaults.
constexpr Qt::WindowFlags closeOnlyDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace platform

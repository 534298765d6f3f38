// Placeholder until the X11 implementation lands: reports that no window can be reached.
#include "platform/X11WindowKeys.h"

namespace platform {

bool X11WindowKeys::sendKey(const QString &, Key, QString *error)
{
    if (error)
        *error = QStringLiteral("window keys are not available");
    return false;
}

} // namespace platform

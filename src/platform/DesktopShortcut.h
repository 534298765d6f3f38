// The desktop shortcut that starts the program: a freedesktop.org desktop entry.
#pragma once

#include <QString>

namespace platform {

// program as the Exec= value names it, quoted and escaped as desktop entries require.
QString desktopExecValue(const QString &program);

// Writes <desktopFolder>/<name>.desktop, executable, replacing it atomically; creates the
// desktop folder when missing. It starts target on a file dropped on it (Exec=target %f).
// False (with *error filled when given) on failure.
bool createDesktopShortcut(const QString &desktopFolder, const QString &name,
                           const QString &target, QString *error = nullptr);

} // namespace platform

// The desktop shortcut that starts the program: a freedesktop.org desktop entry.
#pragma once

#include <QString>

namespace platform {

// The Exec= value that runs program with no arguments, quoted and escaped as desktop
// entries require.
QString desktopExecValue(const QString &program);

// Writes <desktopFolder>/<name>.desktop, executable, replacing it atomically; creates the
// desktop folder when missing. False (with *error filled when given) on failure.
bool createDesktopShortcut(const QString &desktopFolder, const QString &name,
                           const QString &target, QString *error = nullptr);

} // namespace platform

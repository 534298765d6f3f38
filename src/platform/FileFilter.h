// Converts the Windows file-dialog filter text into Qt name filters.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// "Desc|*.a;*.b|All|*.*" -> {"Desc (*.a *.b)", "All (*)"}. Pairs without a pattern are left out.
QStringList toQtNameFilters(const QString &windowsFilter);

} // namespace platform

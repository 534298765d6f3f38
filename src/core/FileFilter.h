// Converts the Windows file-dialog filter text into Qt name filters.
#pragma once

#include <QString>
#include <QStringList>

namespace core {

// "Desc|*.a;*.b|All|*.*" -> {"Desc (*.a *.b)", "All (*)"}. Pairs without a pattern are left out.
QStringList toQtNameFilters(const QString &windowsFilter);
// The extension each of those filters gives a name typed without one: that of its first
// pattern ("*.mus" -> "mus"), empty for a pattern such as "*.*" or "*".
QStringList filterSuffixes(const QString &windowsFilter);

} // namespace core

// Names are built as text; nothing here looks at the file system.
#include "player/ConversionNames.h"

#include <QFileInfo>

namespace conversion {

QString midiBaseName(const QString &midiPath)
{
    if (midiPath.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive))
        return midiPath.chopped(4);
    // Another extension is replaced the same way; cutting four characters would cut into
    // the name itself.
    const QString suffix = QFileInfo(midiPath).suffix();
    return suffix.isEmpty() ? midiPath : midiPath.chopped(suffix.size() + 1);
}

QString converterOutputPath(const QString &midiPath)
{
    return midiBaseName(midiPath) + QStringLiteral(".mus");
}

} // namespace conversion

// First-run display colours for tests: see the header.
#include "support/DefaultColours.h"

#include "editor/ColourValue.h"
#include "platform/Settings.h"

namespace testing {

void writeDefaultColours()
{
    for (const colourvalue::ColourKey &colour : colourvalue::keys)
        WriteSetting(QStringLiteral("QUILL-Color"), QLatin1String(colour.key), QLatin1String(colour.firstRunValue));
}

} // namespace testing

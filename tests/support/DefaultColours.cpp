// First-run display colours for tests: see the header.
#include "support/DefaultColours.h"

#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

namespace testing {

void writeDefaultColours()
{
    for (const settings::ColourKey &colour : settings::keys::colours)
        WriteSetting(QStringLiteral("QUILL-Color"), QLatin1String(colour.name), QLatin1String(colour.firstRunValue));
}

} // namespace testing

// The schedule of recovery copies: see the header.
#include "editor/RecoverySchedule.h"

#include <algorithm>

int RecoverySchedule::changed(std::uint32_t now)
{
    if (!m_firstChange)
        m_firstChange = now;
    // Unsigned difference: right across a wrap of the tick count.
    const std::uint32_t waited = now - *m_firstChange;
    if (waited >= std::uint32_t(longestMs))
        return 0;
    return std::min(quietMs, longestMs - int(waited));
}

// System clock: CLOCK_MONOTONIC gives the tick count, as GetTickCount counts from boot.
#include "platform/LinuxClock.h"

#include <ctime>

namespace platform {

QDate LinuxClock::today() const
{
    return QDate::currentDate();
}

std::uint32_t LinuxClock::tickCount() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u
                    + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

} // namespace platform

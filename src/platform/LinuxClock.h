// The system clock: local date and a monotonic millisecond tick.
#pragma once

#include "platform/Clock.h"

namespace platform {

class LinuxClock : public Clock {
public:
    QDate today() const override;
    std::uint32_t tickCount() const override;
};

} // namespace platform

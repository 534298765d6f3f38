// Today's date and a millisecond tick count, replaceable so tests fix them.
#pragma once

#include <QDate>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    virtual QDate today() const = 0;
    // Milliseconds since the system started, wrapping like GetTickCount.
    virtual std::uint32_t tickCount() const = 0;
};

} // namespace platform

// Tells whether another copy of the program is running for this user.
#pragma once

namespace platform {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;

    // Takes the per-user lock; false when another running copy holds it.
    // The lock is held until the program ends.
    virtual bool acquire() = 0;
};

} // namespace platform

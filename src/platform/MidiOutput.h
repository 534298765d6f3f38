// MIDI output devices: -1 is the mapper, 0 … count()-1 are the output devices.
#pragma once

#include <QString>
#include <cstdint>

namespace platform {

class MidiOutput {
public:
    using Handle = int;

    virtual ~MidiOutput() = default;

    virtual int deviceCount() const = 0;
    // Product name of a device; -1 names the mapper.
    virtual QString deviceName(int device) const = 0;
    // 0 on success with *handle filled; a non-zero code when the device cannot sound, with
    // why in *reason when reason is given: one line of short Japanese, the driver's own
    // words after it in parentheses.
    virtual int open(int device, Handle *handle, QString *reason) = 0;
    // status + 256 × data1 + 65536 × data2.
    virtual void shortMessage(Handle handle, std::uint32_t message) = 0;
    virtual void close(Handle handle) = 0;
};

} // namespace platform

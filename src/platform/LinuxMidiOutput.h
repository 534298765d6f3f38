// MIDI output on Linux. Until the synthesizer and sequencer ports are wired in, no output
// device exists: the mapper is listed, and every open fails so callers take their failure path.
#pragma once

#include "platform/MidiOutput.h"

namespace platform {

class LinuxMidiOutput : public MidiOutput {
public:
    int deviceCount() const override;
    QString deviceName(int device) const override;
    int open(int device, Handle *handle) override;
    void shortMessage(Handle handle, std::uint32_t message) override;
    void close(Handle handle) override;
};

} // namespace platform

// MIDI output on Linux. Device 0 is the built-in synthesizer (FluidSynth, SoundFont from key
// "SoundFont" of section "MIDI-Device", else Debian's TimGM6mb); devices 1 … n-1 are the
// writable ALSA sequencer ports; the mapper (-1) is the built-in synthesizer too.
// The synthesizer is loaded once and shared by every handle opened on it, so a second
// window opens at once; its audio output runs while at least one such handle is open.
#pragma once

#include "platform/MidiOutput.h"

#include <QStringList>

#include <map>
#include <memory>
#include <set>

namespace platform {

class AlsaMidiPort;
class BuiltInSynth;

class LinuxMidiOutput : public MidiOutput {
public:
    // Results of open, with the Windows multimedia meanings.
    static constexpr int badDevice = 2;   // no such device, or a port that cannot be connected
    static constexpr int noDriver = 6;    // no SoundFont or no audio output

    LinuxMidiOutput();
    ~LinuxMidiOutput() override;

    // Lists the sequencer ports afresh; deviceName reads that list.
    int deviceCount() const override;
    QString deviceName(int device) const override;
    int open(int device, Handle *handle, QString *reason) override;
    void shortMessage(Handle handle, std::uint32_t message) override;
    void close(Handle handle) override;

private:
    // The SoundFont named in the settings file, else the default one.
    static QString soundFontPath();
    int openBuiltIn(Handle *handle, QString *reason);
    int openPort(int device, Handle *handle, QString *reason);
    Handle nextHandle() { return m_nextHandle++; }

    mutable QStringList m_portNames;
    std::unique_ptr<BuiltInSynth> m_synth;
    std::set<Handle> m_synthHandles;  // open handles on the built-in synthesizer
    std::map<Handle, std::unique_ptr<AlsaMidiPort>> m_ports;
    Handle m_nextHandle = 1;
};

} // namespace platform

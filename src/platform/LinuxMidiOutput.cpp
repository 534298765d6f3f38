// See the header: no devices yet, so opens report failure.
#include "platform/LinuxMidiOutput.h"

namespace platform {

int LinuxMidiOutput::deviceCount() const
{
    return 0;
}

QString LinuxMidiOutput::deviceName(int device) const
{
    return device == -1 ? QStringLiteral("MIDI Mapper") : QString();
}

int LinuxMidiOutput::open(int, Handle *)
{
    return 2; // MMSYSERR_BADDEVICEID: nothing to open
}

void LinuxMidiOutput::shortMessage(Handle, std::uint32_t)
{
}

void LinuxMidiOutput::close(Handle)
{
}

} // namespace platform

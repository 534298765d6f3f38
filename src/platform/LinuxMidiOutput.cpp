// MIDI output on Linux: see the header.
#include "platform/LinuxMidiOutput.h"

#include "platform/AlsaMidiPort.h"
#include "platform/BuiltInSynth.h"
#include "platform/Platform.h"
#include "platform/SettingsKeys.h"

namespace platform {

// Defined here rather than in the header, where AlsaMidiPort and BuiltInSynth are only declared:
// destroying the unique_ptr members needs the full types.
LinuxMidiOutput::LinuxMidiOutput() = default;
LinuxMidiOutput::~LinuxMidiOutput() = default;

int LinuxMidiOutput::deviceCount() const
{
    m_portNames = AlsaMidiPort::portNames();
    return 1 + int(m_portNames.size());
}

QString LinuxMidiOutput::deviceName(int device) const
{
    if (device == -1)
        return QStringLiteral("MIDI Mapper");
    if (device == 0)
        return QStringLiteral("内蔵シンセサイザー (FluidSynth)");
    // Device 3 reads entry 2. value() gives an empty name for a number outside the list, and for
    // every port until deviceCount has filled it.
    return m_portNames.value(device - 1);
}

int LinuxMidiOutput::open(int device, Handle *handle, QString *reason)
{
    // The helpers always get a string to write to, so reason may be null; on success it is
    // cleared.
    QString why;
    int result = 0;
    if (device == -1 || device == 0)
        result = openBuiltIn(handle, &why);
    else if (device < 0) {
        why = QStringLiteral("そのMIDIデバイスはありません。");
        result = badDevice;
    } else
        result = openPort(device, handle, &why);
    if (reason)
        *reason = result == 0 ? QString() : why;
    return result;
}

QString LinuxMidiOutput::soundFontPath()
{
    const QString stored = settings::soundFontPath();
    return stored.isEmpty() ? BuiltInSynth::defaultSoundFontPath() : stored;
}

int LinuxMidiOutput::openBuiltIn(Handle *handle, QString *reason)
{
    // While handles are open they share the running synthesizer; otherwise a changed
    // SoundFont setting takes effect at this open.
    if (m_synthHandles.empty()) {
        // A failed load leaves m_synth null, so the next open tries again even with the same path.
        const QString path = soundFontPath();
        if (!m_synth || m_synth->soundFontPath() != path)
            m_synth = BuiltInSynth::load(path, reason);
    }
    if (!m_synth || !m_synth->startAudio(reason))
        return noDriver;
    *handle = nextHandle();
    // Registered only once audio has started, so after a failed first open the set is still empty
    // and the next open checks the path again.
    m_synthHandles.insert(*handle);
    return 0;
}

int LinuxMidiOutput::openPort(int device, Handle *handle, QString *reason)
{
    auto port = AlsaMidiPort::open(device - 1, reason);
    if (!port)
        return badDevice;
    *handle = nextHandle();
    m_ports[*handle] = std::move(port);
    return 0;
}

void LinuxMidiOutput::shortMessage(Handle handle, std::uint32_t message)
{
    // A handle in the set guarantees m_synth is loaded, as it is replaced only while the set is
    // empty. Both kinds of handle draw on one counter, so a number never names a synthesizer and a
    // port at once; unknown handles are ignored.
    if (m_synthHandles.count(handle)) {
        m_synth->send(message);
        return;
    }
    const auto port = m_ports.find(handle);
    if (port != m_ports.end())
        port->second->send(message);
}

void LinuxMidiOutput::close(Handle handle)
{
    if (m_synthHandles.erase(handle)) {
        // Reached only when a handle was really removed, so closing one twice cannot silence
        // another window. The synthesizer stays loaded for the next open.
        if (m_synthHandles.empty())
            m_synth->stopAudio();
        return;
    }
    m_ports.erase(handle);
}

} // namespace platform

// The writable ports of the ALSA sequencer (external synthesizers, TiMidity, hardware),
// reached through RtMidi: their names in the sequencer's order, and one open port.
#pragma once

#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace platform {

class AlsaMidiPort {
public:
    // The port names; empty when there is no sequencer.
    static QStringList portNames();
    // The port at index in the sequencer's order, connected; nothing when it cannot be,
    // with the sequencer's reason in *reason when given.
    static std::unique_ptr<AlsaMidiPort> open(int index, QString *reason = nullptr);
    // The MIDI bytes of a short message: three, or two for program change, channel
    // pressure and the two-byte system messages, or one for the rest of the system messages.
    static std::vector<unsigned char> bytesOf(std::uint32_t message);

    ~AlsaMidiPort();
    AlsaMidiPort(const AlsaMidiPort &) = delete;
    AlsaMidiPort &operator=(const AlsaMidiPort &) = delete;

    void send(std::uint32_t message);

private:
    explicit AlsaMidiPort(std::unique_ptr<RtMidiOut> output);

    std::unique_ptr<RtMidiOut> m_output;
    std::string m_lastSendError;
};

} // namespace platform

// One MIDI output handle on one fixed channel: the audition windows make every sound through
// it. Opened when its window loads, closed (after all-sound-off) when the window unloads.
#pragma once

#include "midi/VoiceSettings.h"
#include "platform/MidiOutput.h"

#include <cstdint>

class QWidget;

class MidiAuditionChannel {
public:
    static constexpr int melodyChannel = 0;
    static constexpr int drumChannel = 9;

    static constexpr int panController = 10;
    static constexpr int reverbController = 91;
    static constexpr int modulationController = 1;
    static constexpr int chorusController = 93;
    static constexpr int allSoundOffController = 120;

    explicit MidiAuditionChannel(int channelIndex);
    // Closes a channel its window left open, so no handle outlives it.
    ~MidiAuditionChannel();
    MidiAuditionChannel(const MidiAuditionChannel &) = delete;
    MidiAuditionChannel &operator=(const MidiAuditionChannel &) = delete;

    int channelIndex() const { return m_channel; }
    bool isOpen() const { return m_state == State::Open; }
    // "音が出ません: " and why, while the open channel cannot sound; else empty.
    QString silenceText() const;

    // Opens the device of the in-memory device number. On failure: the message with the
    // device's reason below it, the settings dialog (modal, over owner), one retry, and the
    // message again when that fails too. Once the user has been through that with a device
    // number in this run, a failure with the same number asks nothing: the window goes on
    // without sound and shows silenceText().
    void Open(QWidget *owner);
    void SoundOff();
    void SendProgram(int program);
    void SendControl(int controller, int value);
    void NoteOn(int note, int velocity);
    void AuditionVoice(const VoiceSettings &voice, bool stopFirst, bool withControllers = true);
    // All-sound-off, then the handle is closed; only the first call after Open does anything.
    void Close();

    // The controller value of a pan of -64 … 64.
    static int panValue(int pan);
    // status + 256 × data1 + 65536 × data2, data bytes kept within 0–127.
    static std::uint32_t shortMessage(int status, int data1, int data2);

private:
    enum class State { Unopened, Open, Closed };

    // On failure *reason says why, or is empty when the device gave no reason.
    bool tryOpen(QString *reason);
    void send(int kind, int data1, int data2);

    int m_channel;
    State m_state = State::Unopened;
    bool m_sounding = false;
    QString m_silenceReason; // why the last open failed; empty when the device gave no reason
    platform::MidiOutput::Handle m_handle = 0;
};

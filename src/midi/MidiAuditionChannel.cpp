// The audition channel: see the header.
#include "midi/MidiAuditionChannel.h"

#include "platform/AppValues.h"
#include "platform/Platform.h"
#include "settings/frmOption.h"
#include "widgets/Messages.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Turns voices into short MIDI messages on one output handle. The public senders all end in
// send(), which adds the channel to one of these status kinds and packs the bytes. Open() comes
// first and Close() last; a device that fails to open still counts as open, but silent, so callers
// need no separate path.
constexpr int noteOnKind = 0x90;
constexpr int controlKind = 0xB0;
constexpr int programKind = 0xC0;

QString openFailureText(const QString &reason)
{
    const QString text = QStringLiteral("MIDIデバイスオープンに失敗しました");
    return reason.isEmpty() ? text : text + QStringLiteral("\r\n") + reason;
}

int dataByte(int value)
{
    return std::clamp(value, 0, 127);
}

} // namespace

MidiAuditionChannel::MidiAuditionChannel(int channelIndex)
    : m_channel(channelIndex)
{
}

MidiAuditionChannel::~MidiAuditionChannel()
{
    Close();
}

void MidiAuditionChannel::Open(QWidget *owner)
{
    // Set before the attempt, so that silenceText() and Close() work after a failure too.
    m_state = State::Open;
    m_sounding = tryOpen(&m_silenceReason);
    // Boxes at every opening would tell the user nothing new; the window says it instead.
    if (m_sounding || appValues().silentMidiDevice == appValues().midiDeviceNumber)
        return;
    messages::tell(owner, openFailureText(m_silenceReason), messages::Icon::None);
    frmOption settings(owner);
    settings.exec();
    m_sounding = tryOpen(&m_silenceReason);
    if (m_sounding)
        return;
    messages::tell(owner, openFailureText(m_silenceReason), messages::Icon::None);
    // Records the number in force after the dialog. If "3" fails twice, the next Open() with "3"
    // tries once and returns quietly, while a failing "4" asks again.
    appValues().silentMidiDevice = appValues().midiDeviceNumber;
}

QString MidiAuditionChannel::silenceText() const
{
    if (m_state != State::Open || m_sounding)
        return {};
    return QStringLiteral("音が出ません: ")
        + (m_silenceReason.isEmpty() ? QStringLiteral("MIDIデバイスオープンに失敗しました") : m_silenceReason);
}

bool MidiAuditionChannel::tryOpen(QString *reason)
{
    // The settings dialog stores typed text unchecked; anything but a decimal number is
    // treated as a device that cannot be opened.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    const QString number = appValues().midiDeviceNumber;
    bool ok = false;
    // ok stays false when the pattern does not match, and toInt clears it for a number too large
    // for an int; both end in the message below.
    const int device = decimal.match(number).hasMatch() ? number.toInt(&ok) : 0;
    if (!ok) {
        *reason = QStringLiteral("MIDIデバイスの番号「%1」が数字ではありません。").arg(number);
        return false;
    }
    reason->clear();
    // Stored numbers count from 1 and devices from 0, so "1" opens device 0.
    return platform::midiOutput().open(device - 1, &m_handle, reason) == 0;
}

void MidiAuditionChannel::SoundOff()
{
    SendControl(allSoundOffController, 0);
}

void MidiAuditionChannel::SendProgram(int program)
{
    send(programKind, program, 0);
}

void MidiAuditionChannel::SendControl(int controller, int value)
{
    send(controlKind, controller, value);
}

void MidiAuditionChannel::NoteOn(int note, int velocity)
{
    send(noteOnKind, note, velocity);
}

void MidiAuditionChannel::AuditionVoice(const VoiceSettings &voice, bool stopFirst, bool withControllers)
{
    if (stopFirst)
        SoundOff();
    // Program and controllers go out before the note, so that it starts with them. Without
    // controllers, the channel keeps the values it has.
    SendProgram(voice.program);
    if (withControllers) {
        SendControl(panController, panValue(voice.pan));
        SendControl(reverbController, voice.reverb);
        SendControl(modulationController, voice.modulation);
        SendControl(chorusController, voice.chorus);
    }
    NoteOn(voice.note, voice.velocity);
}

void MidiAuditionChannel::Close()
{
    if (m_state != State::Open)
        return;
    // The sound must go off while the handle is still open.
    SoundOff();
    platform::midiOutput().close(m_handle);
    m_state = State::Closed;
}

int MidiAuditionChannel::panValue(int pan)
{
    // −64 gives 0 and 0 gives 64; 64 would give 128 and is held at 127.
    return dataByte(pan + 64);
}

std::uint32_t MidiAuditionChannel::shortMessage(int status, int data1, int data2)
{
    // Clamping keeps a large value from spilling into the next byte. Status 0x99, note 36 and
    // velocity 100 give 153 + 9216 + 6553600 = 6562969, or 0x642499.
    return std::uint32_t(status & 0xFF) + 256u * std::uint32_t(dataByte(data1))
           + 65536u * std::uint32_t(dataByte(data2));
}

void MidiAuditionChannel::send(int kind, int data1, int data2)
{
    // A failed open leaves the handle as it was; the platform ignores such a handle.
    platform::midiOutput().shortMessage(m_handle, shortMessage(kind + m_channel, data1, data2));
}

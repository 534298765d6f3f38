// ALSA sequencer ports over RtMidi: see the header.
#include "platform/AlsaMidiPort.h"

#include <rtmidi/RtMidi.h>

namespace platform {
namespace {

const std::string clientName = "Quillnote";

// After construction RtMidi reports through this instead of printing and throwing; the
// callers look at the result (port count, open state) and keep the last report for the user.
void keepError(RtMidiError::Type, const std::string &message, void *lastError)
{
    *static_cast<std::string *>(lastError) = message;
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// A sequencer client reporting into *lastError, or nothing when there is no sequencer
// (RtMidi throws then).
std::unique_ptr<RtMidiOut> sequencerClient(std::string *lastError)
{
    try {
        auto output = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, clientName);
        output->setErrorCallback(keepError, lastError);
        return output;
    } catch (const RtMidiError &error) {
        *lastError = error.getMessage();
        return nullptr;
    }
}

} // namespace

QStringList AlsaMidiPort::portNames()
{
    QStringList names;
    std::string lastError;
    const auto client = sequencerClient(&lastError);
    if (!client)
        return names;
    const unsigned int count = client->getPortCount();
    for (unsigned int port = 0; port < count; ++port)
        names.append(QString::fromStdString(client->getPortName(port)));
    return names;
}

std::unique_ptr<AlsaMidiPort> AlsaMidiPort::open(int index, QString *reason)
{
    std::string lastError;
    auto client = sequencerClient(&lastError);
    if (!client) {
        setReason(reason, QStringLiteral("ALSA シーケンサーを使えません（%1）").arg(QString::fromStdString(lastError)));
        return nullptr;
    }
    if (index < 0 || unsigned(index) >= client->getPortCount()) {
        setReason(reason, QStringLiteral("そのMIDIデバイスはありません。"));
        return nullptr;
    }
    client->openPort(unsigned(index), clientName);
    if (!client->isPortOpen()) {
        setReason(reason, QStringLiteral("ALSA のポートにつなげません（%1）").arg(QString::fromStdString(lastError)));
        return nullptr;
    }
    return std::unique_ptr<AlsaMidiPort>(new AlsaMidiPort(std::move(client)));
}

std::vector<unsigned char> AlsaMidiPort::bytesOf(std::uint32_t message)
{
    const auto status = static_cast<unsigned char>(message & 0xFF);
    const auto data1 = static_cast<unsigned char>((message >> 8) & 0xFF);
    const auto data2 = static_cast<unsigned char>((message >> 16) & 0xFF);
    const int kind = status & 0xF0;
    if (kind == 0xC0 || kind == 0xD0 || status == 0xF1 || status == 0xF3)
        return {status, data1};
    if (kind == 0xF0 && status != 0xF2)
        return {status};
    return {status, data1, data2};
}

AlsaMidiPort::AlsaMidiPort(std::unique_ptr<RtMidiOut> output)
    : m_output(std::move(output))
{
    // Sends report nothing to the user; the open's local report target is gone by now.
    m_output->setErrorCallback(keepError, &m_lastSendError);
}

AlsaMidiPort::~AlsaMidiPort() = default;

void AlsaMidiPort::send(std::uint32_t message)
{
    const std::vector<unsigned char> bytes = bytesOf(message);
    m_output->sendMessage(&bytes);
}

} // namespace platform

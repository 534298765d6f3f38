// The built-in synthesizer: see the header.
#include "platform/BuiltInSynth.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include <fluidsynth.h>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(synthLog, "quillnote.synth", QtWarningMsg)

// While set, FluidSynth's errors on this thread are also kept here, so a failed open can
// tell the user the driver's own reason.
thread_local QStringList *capturedErrors = nullptr;

// FluidSynth reports to stderr by default; its reports are for developers, the user is told
// of a failed open by the program itself.
void forwardLog(int level, const char *message, void *)
{
    if (level <= FLUID_ERR) {
        qCDebug(synthLog, "fluidsynth error: %s", message);
        if (capturedErrors)
            capturedErrors->append(QString::fromLocal8Bit(message));
    } else {
        qCDebug(synthLog, "fluidsynth: %s", message);
    }
}

class ErrorCapture {
public:
    ErrorCapture() { capturedErrors = &m_errors; }
    ~ErrorCapture() { capturedErrors = nullptr; }
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;
    // The errors reported since the last call, joined; "" when there were none.
    QString take()
    {
        const QString text = m_errors.join(QStringLiteral(" / "));
        m_errors.clear();
        return text;
    }

private:
    QStringList m_errors;
};

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

void routeLogOnce()
{
    static const bool routed = [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, forwardLog, nullptr);
        return true;
    }();
    Q_UNUSED(routed);
}

// Tried in order: the desktop's sound server first, the sound card directly as a fallback.
const char *const audioDrivers[] = {"pulseaudio", "alsa"};

} // namespace

QString BuiltInSynth::defaultSoundFontPath()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

std::unique_ptr<BuiltInSynth> BuiltInSynth::load(const QString &soundFontPath, QString *reason)
{
    routeLogOnce();
    if (!QFile::exists(soundFontPath)) {
        setReason(reason, QStringLiteral("SoundFont %1 がありません。").arg(soundFontPath));
        return nullptr;
    }
    std::unique_ptr<BuiltInSynth> synth(new BuiltInSynth(soundFontPath));
    const QByteArray path = QFile::encodeName(soundFontPath);
    if (!synth->m_synth || fluid_synth_sfload(synth->m_synth, path.constData(), 1) == FLUID_FAILED) {
        setReason(reason, QStringLiteral("SoundFont %1 を読み込めません。").arg(soundFontPath));
        return nullptr;
    }
    return synth;
}

BuiltInSynth::BuiltInSynth(QString soundFontPath)
    : m_soundFontPath(std::move(soundFontPath))
{
    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", sampleRate);
    m_synth = new_fluid_synth(m_settings);
}

BuiltInSynth::~BuiltInSynth()
{
    stopAudio();
    if (m_synth)
        delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

void BuiltInSynth::send(std::uint32_t message)
{
    const int status = int(message & 0xFF);
    const int data1 = int((message >> 8) & 0x7F);
    const int data2 = int((message >> 16) & 0x7F);
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(m_synth, channel, data1); break;
    case 0x90: fluid_synth_noteon(m_synth, channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(m_synth, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(m_synth, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(m_synth, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(m_synth, channel, data1); break;
    case 0xE0: fluid_synth_pitch_bend(m_synth, channel, data1 | data2 << 7); break;
    case 0xF0:
        if (status == 0xFF)
            fluid_synth_system_reset(m_synth);
        break;
    default: break; // a data byte where a status belongs: not a message
    }
}

bool BuiltInSynth::startAudio(QString *reason)
{
    if (m_audio)
        return true;
    ErrorCapture capture;
    QStringList failures;
    for (const char *driver : audioDrivers) {
        fluid_settings_setstr(m_settings, "audio.driver", driver);
        m_audio = new_fluid_audio_driver(m_settings, m_synth);
        if (m_audio)
            return true;
        const QString error = capture.take();
        failures.append(QLatin1String(driver) + QStringLiteral(": ")
                        + (error.isEmpty() ? QStringLiteral("開けません") : error));
    }
    setReason(reason, QStringLiteral("音声出力を開けません（%1）").arg(failures.join(QStringLiteral("; "))));
    return false;
}

void BuiltInSynth::stopAudio()
{
    if (!m_audio)
        return;
    delete_fluid_audio_driver(m_audio);
    m_audio = nullptr;
}

std::vector<float> BuiltInSynth::render(int frames)
{
    std::vector<float> samples(std::size_t(frames) * 2);
    if (frames > 0 && !m_audio)
        fluid_synth_write_float(m_synth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    return samples;
}

} // namespace platform

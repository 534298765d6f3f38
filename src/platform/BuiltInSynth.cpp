// The built-in synthesizer: see the header.
#include "platform/BuiltInSynth.h"

#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>
#include <QStringList>

#include <fluidsynth.h>

#include <optional>

namespace platform {
namespace {

// FluidSynth and the forty-odd sound libraries it needs are opened at the first synthesizer,
// not at every start of the editor: the program does not link them.
#define QUILL_FLUID_FUNCTIONS(F)                                                                   \
    F(fluid_set_log_function)                                                                      \
    F(new_fluid_settings) F(delete_fluid_settings) F(fluid_settings_setnum) F(fluid_settings_setstr) \
    F(new_fluid_synth) F(delete_fluid_synth) F(fluid_synth_sfload) F(fluid_synth_noteoff)         \
    F(fluid_synth_noteon) F(fluid_synth_key_pressure) F(fluid_synth_cc)                            \
    F(fluid_synth_program_change) F(fluid_synth_channel_pressure) F(fluid_synth_pitch_bend)        \
    F(fluid_synth_system_reset) F(fluid_synth_write_float) F(new_fluid_audio_driver)               \
    F(delete_fluid_audio_driver)

struct FluidSynth {
#define QUILL_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    QUILL_FLUID_FUNCTIONS(QUILL_FLUID_POINTER)
#undef QUILL_FLUID_POINTER
};

// The library's functions, or nothing (with why in *error) when it cannot be opened.
const FluidSynth *fluidSynth(QString *error)
{
    static QString failure;
    static const std::optional<FluidSynth> functions = []() -> std::optional<FluidSynth> {
        QLibrary library(QStringLiteral(QUILL_FLUIDSYNTH_LIBRARY));
        if (!library.load()) {
            failure = library.errorString();
            return std::nullopt;
        }
        FluidSynth found;
        bool complete = true;
#define QUILL_FLUID_RESOLVE(name)                                                  \
    found.name = reinterpret_cast<decltype(found.name)>(library.resolve(#name)); \
    complete = complete && found.name;
        QUILL_FLUID_FUNCTIONS(QUILL_FLUID_RESOLVE)
#undef QUILL_FLUID_RESOLVE
        if (!complete) {
            failure = library.errorString();
            return std::nullopt;
        }
        return found;
    }();
    if (!functions && error)
        *error = failure;
    return functions ? &*functions : nullptr;
}

// Only ever called once a synthesizer exists, so the library is open.
const FluidSynth &fluid()
{
    return *fluidSynth(nullptr);
}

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
            fluid().fluid_set_log_function(level, forwardLog, nullptr);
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
    if (!QFile::exists(soundFontPath)) {
        setReason(reason, QStringLiteral("SoundFont %1 がありません。").arg(soundFontPath));
        return nullptr;
    }
    QString error;
    if (!fluidSynth(&error)) {
        setReason(reason, QStringLiteral("FluidSynth を開けません（%1）").arg(error));
        return nullptr;
    }
    routeLogOnce();
    std::unique_ptr<BuiltInSynth> synth(new BuiltInSynth(soundFontPath));
    const QByteArray path = QFile::encodeName(soundFontPath);
    if (!synth->m_synth || fluid().fluid_synth_sfload(synth->m_synth, path.constData(), 1) == FLUID_FAILED) {
        setReason(reason, QStringLiteral("SoundFont %1 を読み込めません。").arg(soundFontPath));
        return nullptr;
    }
    return synth;
}

BuiltInSynth::BuiltInSynth(QString soundFontPath)
    : m_soundFontPath(std::move(soundFontPath))
{
    m_settings = fluid().new_fluid_settings();
    fluid().fluid_settings_setnum(m_settings, "synth.sample-rate", sampleRate);
    m_synth = fluid().new_fluid_synth(m_settings);
}

BuiltInSynth::~BuiltInSynth()
{
    stopAudio();
    if (m_synth)
        fluid().delete_fluid_synth(m_synth);
    fluid().delete_fluid_settings(m_settings);
}

void BuiltInSynth::send(std::uint32_t message)
{
    const int status = int(message & 0xFF);
    const int data1 = int((message >> 8) & 0x7F);
    const int data2 = int((message >> 16) & 0x7F);
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: fluid().fluid_synth_noteoff(m_synth, channel, data1); break;
    case 0x90: fluid().fluid_synth_noteon(m_synth, channel, data1, data2); break;
    case 0xA0: fluid().fluid_synth_key_pressure(m_synth, channel, data1, data2); break;
    case 0xB0: fluid().fluid_synth_cc(m_synth, channel, data1, data2); break;
    case 0xC0: fluid().fluid_synth_program_change(m_synth, channel, data1); break;
    case 0xD0: fluid().fluid_synth_channel_pressure(m_synth, channel, data1); break;
    case 0xE0: fluid().fluid_synth_pitch_bend(m_synth, channel, data1 | data2 << 7); break;
    case 0xF0:
        if (status == 0xFF)
            fluid().fluid_synth_system_reset(m_synth);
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
        fluid().fluid_settings_setstr(m_settings, "audio.driver", driver);
        m_audio = fluid().new_fluid_audio_driver(m_settings, m_synth);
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
    fluid().delete_fluid_audio_driver(m_audio);
    m_audio = nullptr;
}

std::vector<float> BuiltInSynth::render(int frames)
{
    std::vector<float> samples(std::size_t(frames) * 2);
    if (frames > 0 && !m_audio)
        fluid().fluid_synth_write_float(m_synth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    return samples;
}

} // namespace platform

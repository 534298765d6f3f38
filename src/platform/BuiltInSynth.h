// The built-in General MIDI synthesizer: FluidSynth with one SoundFont. It plays through the
// desktop's audio output once started, or renders offline while it is not.
#pragma once

#include <QString>

#include <fluidsynth/types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class BuiltInSynth {
public:
    static constexpr double sampleRate = 44100.0;

    // Debian's General MIDI SoundFont (package timgm6mb-soundfont).
    static QString defaultSoundFontPath();
    // A synthesizer with the SoundFont loaded, or nothing when it is missing or unreadable
    // (with why in *reason when given).
    static std::unique_ptr<BuiltInSynth> load(const QString &soundFontPath, QString *reason = nullptr);

    ~BuiltInSynth();
    BuiltInSynth(const BuiltInSynth &) = delete;
    BuiltInSynth &operator=(const BuiltInSynth &) = delete;

    const QString &soundFontPath() const { return m_soundFontPath; }

    // One short message (status + 256 × data1 + 65536 × data2) played as its MIDI bytes.
    void send(std::uint32_t message);

    // Opens the desktop's audio output (PulseAudio, else ALSA); false when there is none,
    // with each driver's own reason in *reason when given.
    bool startAudio(QString *reason = nullptr);
    void stopAudio();

    // The next frames as interleaved stereo samples, for use without audio output.
    std::vector<float> render(int frames);

private:
    explicit BuiltInSynth(QString soundFontPath);

    QString m_soundFontPath;
    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
    fluid_audio_driver_t *m_audio = nullptr;
};

} // namespace platform

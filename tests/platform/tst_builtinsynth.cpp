// Tests of the built-in synthesizer, rendered offline so no sound card is needed: the short
// messages the audition channel sends reach FluidSynth and sound, and all-sound-off silences.
#include "platform/BuiltInSynth.h"
#include "support/NoAudioOutput.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using platform::BuiltInSynth;

namespace {

constexpr int halfSecond = int(BuiltInSynth::sampleRate / 2);
// Below this RMS (of full scale) nothing can be heard; a note played here measures near 0.008.
constexpr double silence = 0.0005;

double rms(const std::vector<float> &samples)
{
    double sum = 0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

std::uint32_t message(int status, int data1, int data2)
{
    return std::uint32_t(status) | std::uint32_t(data1) << 8 | std::uint32_t(data2) << 16;
}

// What one audition sends: program, pan, reverb, modulation, chorus, then the note.
void audition(BuiltInSynth &synth, int channel, int program, int note)
{
    synth.send(message(0xC0 + channel, program, 0));
    synth.send(message(0xB0 + channel, 10, 64));
    synth.send(message(0xB0 + channel, 91, 40));
    synth.send(message(0xB0 + channel, 1, 0));
    synth.send(message(0xB0 + channel, 93, 0));
    synth.send(message(0x90 + channel, note, 100));
}

} // namespace

class tst_builtinsynth : public QObject {
    Q_OBJECT

private slots:
    void missingSoundFontDoesNotLoad();
    void audioOutputFailureNamesEachDriver();
    void silentBeforeAnyNote();
    void noteSoundsUntilAllSoundOff_data();
    void noteSoundsUntilAllSoundOff();
};

void tst_builtinsynth::missingSoundFontDoesNotLoad()
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("none.sf2"));
    QString reason;
    QVERIFY(!BuiltInSynth::load(missing, &reason));
    QCOMPARE(reason, QStringLiteral("SoundFont %1 がありません。").arg(missing));
    const QString notSoundFont = folder.filePath(QStringLiteral("text.sf2"));
    QFile file(notSoundFont);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a SoundFont");
    file.close();
    QVERIFY(!BuiltInSynth::load(notSoundFont, &reason));
    QCOMPARE(reason, QStringLiteral("SoundFont %1 を読み込めません。").arg(notSoundFont));
}

void tst_builtinsynth::audioOutputFailureNamesEachDriver()
{
    const testing::NoAudioOutput noAudio;
    const auto synth = BuiltInSynth::load(BuiltInSynth::defaultSoundFontPath());
    QVERIFY2(synth, "the General MIDI SoundFont (timgm6mb-soundfont) is not installed");

    QString reason;
    QVERIFY(!synth->startAudio(&reason));
    // One line: our words, then FluidSynth's own words for each driver in parentheses.
    static const QRegularExpression form(
        QStringLiteral("^音声出力を開けません（pulseaudio: .*PulseAudio.*; alsa: .*audio device.*）$"));
    QVERIFY2(form.match(reason).hasMatch(), qPrintable(reason));
}

void tst_builtinsynth::silentBeforeAnyNote()
{
    const auto synth = BuiltInSynth::load(BuiltInSynth::defaultSoundFontPath());
    QVERIFY2(synth, "the General MIDI SoundFont (timgm6mb-soundfont) is not installed");
    QCOMPARE(synth->render(halfSecond).size(), std::size_t(2 * halfSecond));
    QVERIFY(rms(synth->render(halfSecond)) < silence);
}

void tst_builtinsynth::noteSoundsUntilAllSoundOff_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("soundOff");
    // Without the all-sound-off the organ and the piano are still heard at the same moment.
    QTest::newRow("church organ, stopped") << 0 << 19 << 60 << true;
    QTest::newRow("church organ, left sounding") << 0 << 19 << 60 << false;
    QTest::newRow("second piano, stopped") << 0 << 1 << 60 << true;
    QTest::newRow("second piano, left sounding") << 0 << 1 << 60 << false;
    QTest::newRow("bass drum on channel 10, stopped") << 9 << 0 << 36 << true;
}

void tst_builtinsynth::noteSoundsUntilAllSoundOff()
{
    QFETCH(int, channel);
    QFETCH(int, program);
    QFETCH(int, note);
    QFETCH(bool, soundOff);
    const auto synth = BuiltInSynth::load(BuiltInSynth::defaultSoundFontPath());
    QVERIFY2(synth, "the General MIDI SoundFont (timgm6mb-soundfont) is not installed");

    audition(*synth, channel, program, note);
    const double sounding = rms(synth->render(halfSecond / 5));
    QVERIFY2(sounding > 4 * silence, qPrintable(QString::number(sounding)));

    if (soundOff)
        synth->send(message(0xB0 + channel, 120, 0));
    synth->render(halfSecond); // the reverb tail dies away
    const double after = rms(synth->render(halfSecond / 5));
    QVERIFY2((after < silence) == soundOff, qPrintable(QString::number(after)));
}

QTEST_GUILESS_MAIN(tst_builtinsynth)
#include "tst_builtinsynth.moc"

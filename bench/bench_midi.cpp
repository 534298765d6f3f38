// Speed of the built-in synthesizer: what the first audition window pays to load it (creating
// FluidSynth and loading the General MIDI SoundFont), and rendering half a second of a note.
#include "platform/BuiltInSynth.h"

#include <benchmark/benchmark.h>

namespace {

using platform::BuiltInSynth;

void loadSoundFont(benchmark::State &state)
{
    for (auto _ : state) {
        auto synth = BuiltInSynth::load(BuiltInSynth::defaultSoundFontPath());
        if (!synth) {
            state.SkipWithError("the General MIDI SoundFont is not installed");
            return;
        }
        benchmark::DoNotOptimize(synth.get());
    }
}
BENCHMARK(loadSoundFont)->Unit(benchmark::kMillisecond);

void renderHalfSecond(benchmark::State &state)
{
    auto synth = BuiltInSynth::load(BuiltInSynth::defaultSoundFontPath());
    if (!synth) {
        state.SkipWithError("the General MIDI SoundFont is not installed");
        return;
    }
    for (auto _ : state) {
        synth->send(0x78B0);   // all sound off
        synth->send(0x01C0);   // program 1
        synth->send(0x285BB0); // reverb 40
        synth->send(0x643C90); // note 60, velocity 100
        benchmark::DoNotOptimize(synth->render(int(BuiltInSynth::sampleRate / 2)));
    }
}
BENCHMARK(renderHalfSecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

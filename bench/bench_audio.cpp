#include <benchmark/benchmark.h>

#include <vector>

#include "audio/ClipSynth.hpp"
#include "audio/MusicSynth.hpp"
#include "platform/audio/AudioMixer.hpp"

namespace {

// Start-up cost of making every effect from code.
void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t frames = 0;
        for (const auto* names : {&qy::ClipSynth::EffectNames(), &qy::ClipSynth::InterfaceNames()})
            for (const auto& name : *names) frames += qy::ClipSynth::Make(name)->frames();
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

// Start-up cost of making the 40-second music loop.
void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qy::MusicSynth::Make());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

// One sound-card buffer (1024 frames) with the music and a number of effects at once.
void BM_MixBuffer(benchmark::State& state) {
    qy::AudioMixer mixer(48000);
    mixer.Play(qy::MusicSynth::Shared(),
               qy::VoiceSettings{.bus = qy::AudioBus::Music, .loop = true});
    const auto& effects = qy::ClipSynth::Effects().Sounds;
    for (int i = 0; i < state.range(0); ++i)
        mixer.Play(effects[static_cast<std::size_t>(i) % effects.size()],
                   qy::VoiceSettings{.loop = true});
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

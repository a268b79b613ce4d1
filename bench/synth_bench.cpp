// Start-up synthesis of the game's clips: the budget is well under 50 ms for all of them together.
#include <benchmark/benchmark.h>

#include "audio/synth.hpp"

namespace {

void BM_synthesize_effects(benchmark::State& state) {
    for (auto _ : state)
        for (auto name : audio::effect_clip_names()) benchmark::DoNotOptimize(audio::synthesize_effect(name));
}
BENCHMARK(BM_synthesize_effects)->Unit(benchmark::kMillisecond);

void BM_synthesize_music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(audio::synthesize_music());
}
BENCHMARK(BM_synthesize_music)->Unit(benchmark::kMillisecond);

void BM_synthesize_clips(benchmark::State& state) {
    for (auto _ : state) {
        engine::clip_library lib;
        audio::synthesize_clips(lib);
        benchmark::DoNotOptimize(lib);
    }
}
// Wall time: the music loop is made on a second thread.
BENCHMARK(BM_synthesize_clips)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Ordered-word costs a player can feel: reading the level file, building a level on a switch,
// and a frame in which every tile of the largest level is in flight at once.
#include <benchmark/benchmark.h>

#include "core/assets.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "modes/ordered_word/level_controller.hpp"
#include "modes/ordered_word/mode.hpp"
#include "modes/ordered_word/ordered_word_scene.hpp"
#include "modes/ordered_word/tile_flight.hpp"
#include "modes/ordered_word/word_block.hpp"

namespace {

using namespace modes::ordered_word;

void BM_read_level_file(benchmark::State& state) {
    const auto file = core::assets_root() / "levels" / "ordered_word.json";
    for (auto _ : state) benchmark::DoNotOptimize(load_ordered_word_content(file));
}
BENCHMARK(BM_read_level_file)->Unit(benchmark::kMicrosecond);

struct level_runtime {
    engine::log_capture quiet;  // no "ads" object here: its warnings are expected
    engine::runtime rt;
    level_runtime() { rt.set_scene_list(core::level_scenes(modes::ordered_word::mode, 1)); }
    void open(int level) {
        rt.load_scene_now(level - 1);
        rt.frame(1.0 / 60);  // the scene's starts: the deal
    }
};

void BM_build_level_scene(benchmark::State& state) {
    level_runtime l;
    ordered_word_levels();  // read once per process, as in the game
    int level = 1;
    for (auto _ : state) {
        l.open(level);
        level = level % level_count + 1;
    }
}
BENCHMARK(BM_build_level_scene)->Unit(benchmark::kMicrosecond);

// Level 20 with all six blocks shown and every one of its 27 tiles on its way to the board.
int send_every_tile(engine::runtime& rt) {
    int flying = 0;
    for (auto& block : rt.require(blocks_name).children()) {
        block->set_active(true);
        block->require<block_departure>().depart();
    }
    rt.frame(1.0 / 60);  // the flights start
    for (auto& block : rt.require(blocks_name).children())
        for (auto& ch : block->children())
            if (auto* f = ch->get<tile_flight>(); f && f->flying()) ++flying;
    return flying;
}

void BM_frame_with_every_tile_in_flight(benchmark::State& state) {
    level_runtime l;
    int flying = 0, frames = 0;
    for (auto _ : state) {
        if (frames == 0) {
            // A fresh level every 20 frames, well before the first tile lands.
            state.PauseTiming();
            l.open(level_count);
            flying = send_every_tile(l.rt);
            state.ResumeTiming();
        }
        l.rt.frame(1.0 / 60);
        frames = (frames + 1) % 20;
    }
    state.counters["tiles_in_flight"] = flying;
}
BENCHMARK(BM_frame_with_every_tile_in_flight)->Unit(benchmark::kMicrosecond);

}  // namespace

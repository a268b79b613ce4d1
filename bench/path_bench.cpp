// Path-search costs a player can feel: reading the level file, building a level scene on a
// switch, and the frames of a trace.
#include <benchmark/benchmark.h>

#include "core/assets.hpp"
#include "core/word_path.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/mode.hpp"
#include "modes/path/path_scene.hpp"
#include "modes/path/tile_input.hpp"

namespace {

void BM_read_level_file(benchmark::State& state) {
    const auto file = core::assets_root() / "levels" / "path.json";
    for (auto _ : state) benchmark::DoNotOptimize(modes::path::load_path_content(file));
}
BENCHMARK(BM_read_level_file)->Unit(benchmark::kMicrosecond);

struct level_runtime {
    engine::log_capture quiet;  // no "ads" object here: its warnings are expected
    engine::runtime rt;
    level_runtime() { rt.set_scene_list(core::level_scenes(modes::path::mode, 1)); }
};

void BM_build_level_scene(benchmark::State& state) {
    level_runtime l;
    modes::path::path_levels();  // read once per process, as in the game
    int level = 0;
    for (auto _ : state) {
        l.rt.load_scene_now(level);
        l.rt.frame(1.0 / 60);  // the scene's starts
        level = (level + 1) % modes::path::level_count;
    }
}
BENCHMARK(BM_build_level_scene)->Unit(benchmark::kMicrosecond);

// One missed trace over a 9-letter path: a press, eight moves, a release, a frame each.
void BM_trace_frames(benchmark::State& state) {
    level_runtime l;
    l.rt.load_scene_now(12);  // level 13
    l.rt.frame(1.0 / 60);
    std::vector<engine::vec2> points;
    for (const auto& cell : core::split_path("15-16-17-18-19-12-5-6-7"))
        points.push_back(l.rt.require(cell).world_position());
    for (auto _ : state) {
        l.rt.queue_input({engine::input_event::touch_down, points.front()});
        l.rt.frame(1.0 / 60);
        for (std::size_t i = 1; i < points.size(); ++i) {
            l.rt.queue_input({engine::input_event::touch_move, points[i]});
            l.rt.frame(1.0 / 60);
        }
        l.rt.queue_input({engine::input_event::touch_up, points.back()});
        l.rt.frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(points.size() + 1));
}
BENCHMARK(BM_trace_frames)->Unit(benchmark::kMicrosecond);

}  // namespace

// A real level's frame while a finger drags across its board: the whole engine frame (input,
// updates, the draw list, drawing what changed) into a 540 x 960 software target, as the window
// draws without a GPU; and the same frame drawn whole, for comparison.
#include <benchmark/benchmark.h>

#include "ads/simulated_network.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace {

void drag_across_a_level(benchmark::State& state, bool whole) {
    engine::runtime rt;
    rt.random().seed(1);
    ads::simulated_network network(rt, ads::parse_network_settings("fill=0"));
    rt.provide<engine::ads_sdk>(&network);
    rt.set_scene_list(shell::scene_list());
    rt.load_scene_now(1);
    sdl::offscreen target(540, 960, sdl::find_fonts());
    rt.set_renderer(&target.renderer());
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    // Along the board's top row and back: the trace grows tile by tile, then unwinds.
    const float y = 376, left = 120, right = 960;
    float x = left, dx = 35;
    rt.queue_input({engine::input_event::touch_down, {x, y}});
    rt.frame(1.0 / 60);
    std::int64_t drawn = 0;
    for (auto _ : state) {
        x += dx;
        if (x > right || x < left) dx = -dx, x += 2 * dx;
        rt.queue_input({engine::input_event::touch_move, {x, y}});
        if (whole) target.renderer().invalidate();
        rt.frame(1.0 / 60);
        drawn += target.renderer().last_drawn_pixels();
    }
    state.counters["pixels_drawn_per_frame"] = double(drawn) / double(state.iterations());
    rt.set_renderer(nullptr);
}

void level_frame_with_a_drag(benchmark::State& state) { drag_across_a_level(state, false); }
BENCHMARK(level_frame_with_a_drag)->Unit(benchmark::kMicrosecond);

void level_frame_with_a_drag_drawn_whole(benchmark::State& state) { drag_across_a_level(state, true); }
BENCHMARK(level_frame_with_a_drag_drawn_whole)->Unit(benchmark::kMicrosecond);

}  // namespace

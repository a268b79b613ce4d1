// A real level's frame while a finger drags across its board: the whole engine frame (input,
// updates, the draw list, drawing what changed) into a 540 x 960 software target, as the window
// draws without a GPU, and through SDL's GL and GLES2 renderers (Mesa's, in software here, on a
// hidden window); each beside the same frame drawn whole. A pass in which the finger
// stays on one tile may change nothing and present nothing: the time per presented frame is the
// figure to read, beside the time per pass.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ads/simulated_network.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace {

template <class Target>
void drag_across_a_level(benchmark::State& state, Target& target, bool whole) {
    engine::runtime rt;
    rt.random().seed(1);
    ads::simulated_network network(rt, ads::parse_network_settings("fill=0"));
    rt.provide<engine::ads_sdk>(&network);
    rt.set_scene_list(shell::scene_list());
    rt.load_scene_now(1);
    rt.set_renderer(&target.renderer());
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    // Along the board's top row and back: the trace grows tile by tile, then unwinds.
    const float y = 376, left = 120, right = 960;
    float x = left, dx = 35;
    rt.queue_input({engine::input_event::touch_down, {x, y}});
    rt.frame(1.0 / 60);
    std::int64_t drawn = 0;
    const auto presents = target.renderer().presents();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        x += dx;
        if (x > right || x < left) dx = -dx, x += 2 * dx;
        rt.queue_input({engine::input_event::touch_move, {x, y}});
        if (whole) target.renderer().invalidate();
        rt.frame(1.0 / 60);
        drawn += target.renderer().last_drawn_pixels();
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const auto presented = target.renderer().presents() - presents;
    if (presented == 0) state.SkipWithError("the drag changed nothing: no frame was presented");
    state.counters["presented_frames_per_pass"] = double(presented) / double(state.iterations());
    state.counters["us_per_presented_frame"] = us / double(std::max<std::uint64_t>(presented, 1));
    state.counters["pixels_drawn_per_presented_frame"] = double(drawn) / double(std::max<std::uint64_t>(presented, 1));
    rt.set_renderer(nullptr);
}

// A fixed number of passes, so that every run crosses the same tiles (a pass of one is a step
// within a tile, which rightly presents nothing).
void level_frame_with_a_drag(benchmark::State& state) {
    sdl::offscreen target(540, 960, sdl::find_fonts());
    drag_across_a_level(state, target, state.range(0) == 1);
}
BENCHMARK(level_frame_with_a_drag)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void level_frame_with_a_drag_on(benchmark::State& state, const char* driver) {
    try {
        sdl::offscreen_gl target(540, 960, sdl::find_fonts(), driver);
        drag_across_a_level(state, target, state.range(0) == 1);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(level_frame_with_a_drag_on, gl, "opengl")
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(level_frame_with_a_drag_on, gles2, "opengles2")
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace

// The level map with every mode's levels, a button for each: building it, starting it, and a frame
// of it scrolling, drawn in software.
#include <benchmark/benchmark.h>

#include <vector>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "core/colors.hpp"
#include "core/mode.hpp"
#include "drawn_frames.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "shell/level_map.hpp"
#include "shell/map_builder.hpp"
#include "shell/scene_list.hpp"

namespace {

// Every mode and its levels, in play order, as the game's scene list has them.
const std::vector<shell::mode_levels>& all_modes() {
    static const std::vector<shell::mode_levels> modes = [] {
        std::vector<shell::mode_levels> out;
        int first = 1;
        for (const auto* mode : shell::modes_in_play_order()) {
            out.push_back({mode, first, mode->level_count});
            first += mode->level_count;
        }
        return out;
    }();
    return modes;
}

int level_count() { return all_modes().back().first_scene + all_modes().back().count - 1; }

// The menu as the map sees it: a canvas with the map's view where the menu has it.
void build_map_scene(engine::scene& s) {
    auto& root = s.create("Canvas");
    root.add<engine::canvas>();
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    root.add<engine::image>("", core::colors::background);
    auto& view = engine::build::placed(root, "map_view", {0, -70}, {1080, 1120});
    shell::build_level_map(view, all_modes());
}

// Scene 0 the map, then a synthetic level scene for each of its buttons.
std::vector<engine::scene_entry> synthetic_list() {
    std::vector<engine::scene_entry> list{{"menu", build_map_scene}};
    for (int i = 1; i <= level_count(); ++i) list.push_back({core::level_scene_name(i), [](engine::scene&) {}});
    return list;
}

void build_map_all_buttons(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list(synthetic_list());
    for (auto _ : state) {
        engine::scene s("menu", 0, rt);
        build_map_scene(s);
        benchmark::DoNotOptimize(s.roots().size());
    }
}
BENCHMARK(build_map_all_buttons)->Unit(benchmark::kMillisecond);

// Building the scene, then its first frame: the map numbers its buttons and shows the progress.
void build_and_start_map_all_buttons(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list(synthetic_list());
    rt.prefs().set_int("LevelsUnlocked", 70);
    for (auto _ : state) {
        shell::level_map::reset_class_state();
        rt.load_scene_now(0);
        rt.frame(1.0 / 60);
    }
    state.counters["buttons"] = double(shell::level_map::instance->buttons.size());
}
BENCHMARK(build_and_start_map_all_buttons)->Unit(benchmark::kMillisecond);

// One frame while the map scrolls: input-free update, layout, the draw list and the software
// renderer, with every string and sprite of the map already cached.
void scrolled_frame(benchmark::State& state) {
    const int width = int(state.range(0)), height = width * 16 / 9;
    shell::level_map::reset_class_state();
    engine::runtime rt;
    rt.set_scene_list(synthetic_list());
    rt.prefs().set_int("LevelsUnlocked", 70);
    rt.load_scene_now(0);
    sdl::offscreen target(width, height, sdl::find_fonts());
    rt.set_renderer(&target.renderer());
    auto& view = rt.require("map_view").require<engine::scroll_view>();
    constexpr int positions = 600;
    for (int i = 0; i <= positions; ++i) {  // every place the loop below visits, drawn once
        view.normalized_position.y = float(i) / positions;
        rt.frame(1.0 / 60);
    }
    const auto texts = target.renderer().texts().rasterized();
    const auto presents = target.renderer().presents();
    int i = 0;
    for (auto _ : state) {
        view.normalized_position.y = float(i++ % (positions + 1)) / positions;
        rt.frame(1.0 / 60);
    }
    bench::require_every_pass_drew(state, target.renderer(), presents);  // every pass scrolls
    state.counters["draws"] = double(rt.build_draw_list().size());
    state.counters["texts_rasterized_while_timed"] = double(target.renderer().texts().rasterized() - texts);
    rt.set_renderer(nullptr);
    shell::level_map::reset_class_state();
}
BENCHMARK(scrolled_frame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// The floor under that: a frame of the canvas's background alone, at the same sizes, drawn whole
// each time (unchanged, the renderer would skip it).
void background_only_frame(benchmark::State& state) {
    const int width = int(state.range(0)), height = width * 16 / 9;
    engine::runtime rt;
    rt.set_scene_list({{"background", [](engine::scene& s) {
                            auto& root = s.create("Canvas");
                            root.transform().position = engine::canvas_size * 0.5f;
                            root.transform().size = engine::canvas_size;
                            root.add<engine::image>("", core::colors::background);
                        }}});
    rt.load_scene_now(0);
    sdl::offscreen target(width, height, sdl::find_fonts());
    rt.set_renderer(&target.renderer());
    const auto presents = target.renderer().presents();
    for (auto _ : state) {
        target.renderer().invalidate();
        rt.frame(1.0 / 60);
    }
    bench::require_every_pass_drew(state, target.renderer(), presents);
    rt.set_renderer(nullptr);
}
BENCHMARK(background_only_frame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace

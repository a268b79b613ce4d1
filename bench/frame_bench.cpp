// Frame cost of a busy headless scene: 2,000 objects, 500 of them with a component that updates.
#include <benchmark/benchmark.h>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace {

class spinner : public engine::component {
public:
    void update() override { object().transform().rotation += 1.f; }
};

void build(engine::scene& s) {
    auto& root = s.create("Canvas");
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    for (int i = 0; i < 2000; ++i) {
        auto& o = root.create_child("o" + std::to_string(i));
        o.transform().position = {float(i % 40) * 25.f - 500.f, float(i / 40) * 35.f - 900.f};
        o.add<engine::image>("tile");
        if (i % 4 == 0) o.add<spinner>();
    }
}

void frame_headless(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list({{"bench", build}});
    rt.load_scene_now(0);
    rt.frame(1.0 / 60);
    for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(frame_headless)->Unit(benchmark::kMicrosecond);

void draw_list_2000(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list({{"bench", build}});
    rt.load_scene_now(0);
    rt.frame(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(rt.build_draw_list());
}
BENCHMARK(draw_list_2000)->Unit(benchmark::kMicrosecond);

// The draw list of N objects (a tile and a letter each, in rows under panels), built into the
// storage of the frame before, as the runtime does: the time per object should stay flat from 100
// to 10,000.
void draw_list_of(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::runtime rt;
    rt.set_scene_list({{"bench", [n](engine::scene& s) {
                            auto& root = s.create("Canvas");
                            root.transform().position = engine::canvas_size * 0.5f;
                            root.transform().size = engine::canvas_size;
                            root.add<engine::image>("", engine::color32{20, 20, 40, 255});
                            engine::game_object* panel = nullptr;
                            for (int i = 0; i < n; ++i) {
                                if (i % 50 == 0) {
                                    panel = &root.create_child("panel" + std::to_string(i / 50));
                                    panel->add<engine::image>("panel");
                                }
                                auto& o = panel->create_child(std::to_string(i));
                                o.transform().position = {float(i % 10) * 100.f - 450.f, float(i / 10 % 5) * 100.f};
                                o.add<engine::image>("tile", engine::color32{250, 235, 200, 255});
                                o.add<engine::text>(i % 2 ? "\u0628" : "\u0644", 60);
                            }
                        }}});
    rt.load_scene_now(0);
    rt.frame(1.0 / 60);
    engine::draw_list list;
    rt.build_draw_list(list);
    for (auto _ : state) {
        rt.build_draw_list(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_object"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(draw_list_of)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

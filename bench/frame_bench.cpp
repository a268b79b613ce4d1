// Frame cost of a busy headless scene: 2,000 objects, 500 of them with a component that updates.
#include <benchmark/benchmark.h>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace {

class spinner : public engine::component {
public:
    void update() override { object().tf().rotation += 1.f; }
};

void build(engine::scene& s) {
    auto& root = s.create("Canvas");
    root.tf().position = engine::canvas_size * 0.5f;
    root.tf().size = engine::canvas_size;
    for (int i = 0; i < 2000; ++i) {
        auto& o = root.create_child("o" + std::to_string(i));
        o.tf().position = {float(i % 40) * 25.f - 500.f, float(i / 40) * 35.f - 900.f};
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

}  // namespace

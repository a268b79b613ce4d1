// The simulated ad network: what a load costs the main thread (the hand-over to the network's
// thread and back), and a frame with a full-screen ad on screen.
#include <benchmark/benchmark.h>

#include "ads/simulated_network.hpp"
#include "engine/runtime.hpp"

namespace {

ads::network_settings instant() {
    ads::network_settings s;
    s.latency = 0;
    return s;
}

void load_round_trip(benchmark::State& state) {
    engine::runtime rt;
    ads::simulated_network net(rt, instant());
    rt.set_scene_list({{"empty", [](engine::scene&) {}}});
    rt.load_scene_now(0);
    net.initialize("app");
    for (auto _ : state) {
        auto ad = net.create_interstitial("unit");
        ad->load({});
        while (!ad->is_loaded()) rt.frame(1.0 / 60);
    }
}
BENCHMARK(load_round_trip)->Unit(benchmark::kMicrosecond);

void frame_with_video_on_screen(benchmark::State& state) {
    engine::runtime rt;
    auto s = instant();
    s.video_seconds = 1e9;  // never ends while measured
    ads::simulated_network net(rt, s);
    rt.set_scene_list({{"empty", [](engine::scene&) {}}});
    rt.load_scene_now(0);
    net.initialize("app");
    net.rewarded_video().load({}, "unit");
    while (!net.rewarded_video().is_loaded()) rt.frame(1.0 / 60);
    net.rewarded_video().show();
    for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(frame_with_video_on_screen)->Unit(benchmark::kMicrosecond);

}  // namespace

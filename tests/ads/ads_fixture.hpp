#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/simulated_network.hpp"
#include "core/preference_keys.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace adtest {

// Counts clicks on a button of the game, to see whether an overlay let a tap through.
class click_counter : public engine::component {
public:
    int clicks = 0;
    void awake() override {
        object().get<engine::button>()->on_click.push_back([this] { ++clicks; });
    }
};

inline engine::game_object& canvas_root(engine::scene& scene) {
    auto& root = scene.create("Canvas");
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    return root;
}

// A button of the game at a canvas position.
inline engine::game_object& game_button(engine::game_object& root, const char* name, engine::vec2 canvas_pos) {
    auto& b = root.create_child(name);
    b.transform().position = canvas_pos - engine::canvas_size * 0.5f;
    b.transform().size = {300, 120};
    b.add<engine::image>("button");
    b.add<engine::button>();
    b.add<click_counter>();
    return b;
}

struct scene_parts {
    bool ads = true;
    bool coin_label = true;
};

// A scene as the game has them: the "ads" object, the coin label, the watch-a-video button, and
// two plain buttons, one in the middle and one under where a bottom banner goes.
inline void build_scene(engine::scene& scene, scene_parts parts) {
    if (parts.ads) scene.create("ads").add<ads::manager>();
    auto& root = canvas_root(scene);
    if (parts.coin_label) {
        auto& coins = root.create_child("Text_coins");
        coins.transform().position = {-400, -860};
        coins.add<engine::text>(std::to_string(scene.rt().prefs().get_int(core::keys::coins)));
    }
    auto& watch = root.create_child("watch_button");
    watch.transform().position = {0, 500};
    watch.transform().size = {400, 140};
    watch.add<engine::image>("button");
    ads::attach_watch_button(watch);
    game_button(root, "middle_button", {540, 960});
    game_button(root, "bottom_button", {540, 1860});
}

// What the watch-a-video button writes on every press.
inline const std::string watch_line = core::ad_log_line("showRewardVideo");
inline const std::string ignored_reward_line = "reward event for a video already paid for; ignored";

inline ads::network_settings quick() {
    ads::network_settings settings;
    settings.latency = 0;
    return settings;
}

// One runtime with the simulated network, scenes "menu" (index 0), "level" (with the coin label)
// and "bare" (no coin label), and a log check: every warning or error a test does not declare
// with expect_log fails it; other lines still reach stderr.
class ads_test : public ::testing::Test {
public:
    explicit ads_test(ads::network_settings settings = quick()) : net(rt, settings) {
        ads::manager::reset_class_state();
        rt.provide<engine::ads_sdk>(&net);
        rt.set_scene_list({{"menu", [](engine::scene& scene) { build_scene(scene, {}); }},
                           {"level", [](engine::scene& scene) { build_scene(scene, {}); }},
                           {"bare",
                            [](engine::scene& scene) {
                                build_scene(scene, {true, false});
                            }},
                           {"no_ads", [](engine::scene& scene) {
                                build_scene(scene, {false, true});
                            }}});
    }
    void TearDown() override {
        for (auto& e : log.entries()) {
            const bool expected = std::find(expected_.begin(), expected_.end(), e.line) != expected_.end();
            if (expected) continue;
            if (e.level >= engine::log_level::warning)
                ADD_FAILURE() << "unexpected log line: " << e.line;
            else
                std::fprintf(stderr, "[%s] %s\n", std::string(to_string(e.level)).c_str(), e.line.c_str());
        }
        ads::manager::reset_class_state();
    }

    void expect_log(std::string line) { expected_.push_back(std::move(line)); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.frame(1.0 / 60);
    }
    void wait(double seconds) {
        const double until = rt.time().since_start + seconds - 1e-9;
        while (rt.time().since_start < until) step();
    }
    // Opens a scene and runs until every answer the network owes for the latency has arrived.
    void open(const char* name) {
        rt.load_scene_now(rt.scene_index_of(name));
        wait(net.settings().latency + 0.05);
    }
    ads::manager& manager() { return rt.require("ads").require<ads::manager>(); }
    int coins() { return rt.prefs().get_int(core::keys::coins); }
    std::string label(const char* name) { return rt.require(name).get_in_children<engine::text>()->content; }
    int clicks(const char* name) { return rt.require(name).get<click_counter>()->clicks; }
    void tap(engine::vec2 p) {
        rt.queue_input({engine::input_event::touch_down, p});
        step();
        rt.queue_input({engine::input_event::touch_up, p});
        step();
    }
    void tap(const char* name) { tap(rt.require(name).world_position()); }
    engine::memory_preference_store& store() { return dynamic_cast<engine::memory_preference_store&>(rt.prefs()); }

    engine::log_capture log;  // first in, last out: it sees the runtime's teardown too
    engine::runtime rt;
    ads::simulated_network net;  // after the runtime, so it goes first
    std::vector<std::string> expected_;
};

}  // namespace adtest

#pragma once
// The shared setup of every mode's scene tests: a headless runtime with the "move" and "win"
// clips, the counting ad SDK, a recording audio output and the level kit's ad hooks; scene 0 is a
// menu stand-in holding the persistent "ads" object (unless a test leaves it out), and the mode's
// levels follow as in the game. Any warning or error a test did not expect fails it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_manager.hpp"
#include "backends/headless/recording_audio.hpp"
#include "core/letter_tile.hpp"
#include "core/level_end.hpp"
#include "core/level_frame.hpp"
#include "core/level_hooks.hpp"
#include "core/mode.hpp"
#include "core/preference_keys.hpp"
#include "core/wrong_move.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "support/counting_ads.hpp"
#include "support/pointer.hpp"

namespace test {

// `name` at or below `object`, active or not (a scene being built is not live yet); null if none.
inline engine::game_object* find_in(engine::game_object& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (auto& ch : object.children())
        if (auto* f = find_in(*ch, name)) return f;
    return nullptr;
}

// A scene builder that builds with `build` and then hides the level's coin label "Text_coins",
// so its level start stops before the level loads.
inline engine::scene_entry without_coin_label(std::string name, std::function<void(engine::scene&)> build) {
    return {std::move(name), [build = std::move(build)](engine::scene& scene) {
                build(scene);
                for (auto& root : scene.roots())
                    if (auto* label = find_in(*root, "Text_coins")) label->set_active(false);
            }};
}

struct level_fixture : ::testing::Test {
    const core::mode_descriptor& mode;
    counting_ads sdk;
    headless::recording_audio audio;
    engine::clip_library clips;
    engine::runtime rt;
    engine::log_capture log;
    finger touch{rt};
    bool with_ads = true;
    // Warnings a test expects, by a part of their text; any other warning or error fails it.
    std::vector<std::string> expected_warnings;

    explicit level_fixture(const core::mode_descriptor& mode) : mode(mode) {}

    // The mode's level scenes, from scene index 1: the game's own unless a test builds its own.
    virtual std::vector<engine::scene_entry> level_scenes() { return core::level_scenes(mode, 1); }
    // The mode's class-wide state back to a fresh process's.
    void reset_mode() { mode.reset_class_state(); }

    void SetUp() override {
        reset_mode();
        ads::manager::reset_class_state();
        core::reset_frame_behaviours();
        core::reset_ad_hooks();
        ads::install_level_hooks();
        for (const char* name : {"move", "win"}) {
            auto clip = std::make_shared<engine::audio_clip>();
            clip->name = name;
            clip->samples.assign(441, 0.f);  // 10 ms
            clips.add(clip);
        }
        rt.provide<engine::clip_library>(&clips);
        rt.provide<engine::ads_sdk>(&sdk);
        rt.set_audio(&audio);
        std::vector<engine::scene_entry> list;
        list.push_back({"menu", [this](engine::scene& scene) {
                            if (with_ads) scene.create("ads").add<ads::manager>();
                        }});
        for (auto& e : level_scenes()) list.push_back(std::move(e));
        rt.set_scene_list(std::move(list));
        prefs().set_int(core::keys::music_play, 1);
        prefs().set_int(core::keys::coins, 100);
    }

    void TearDown() override {
        for (const auto& e : log.entries()) {
            if (e.level < engine::log_level::warning) continue;
            bool expected = false;
            for (const auto& w : expected_warnings) expected = expected || e.line.find(w) != std::string::npos;
            if (!expected) ADD_FAILURE() << "unexpected log line: " << e.line;
        }
        rt.set_audio(nullptr);
        reset_mode();
        ads::manager::reset_class_state();
        core::reset_ad_hooks();
    }

    engine::preference_store& prefs() { return rt.prefs(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
    // Frames past the moment a won level asks for its interstitial.
    void past_the_win_pause() { frames(int(core::win_pause_seconds * 60) + 2); }
    // Frames past a wrong move's shake and flash, when the pieces show their own look again.
    void past_the_wrong_move() { frames(int(core::wrong_move_effect::duration * 60) + 2); }

    // Starts the game at the menu stand-in (which sets up "ads"), then opens the scene.
    void open_scene(int index) {
        if (rt.current_scene_index() < 0) {
            rt.load_scene_now(0);
            frames();
        }
        rt.load_scene_now(index);
        frames();
    }

    engine::game_object& obj(std::string_view name) { return rt.require(name); }
    engine::vec2 centre(std::string_view name) { return obj(name).world_position(); }
    engine::ui_color tint(std::string_view name) { return obj(name).require<engine::image>().tint; }
    engine::ui_color letter(std::string_view name) { return core::letter_of(obj(name)).color; }
    engine::vec2 size(std::string_view name) { return obj(name).transform().size; }
    bool shown(std::string_view name) { return rt.find(name) != nullptr; }
    std::string coins_label() { return obj("Text_coins").require<engine::text>().content; }
    int stored_coins() { return prefs().get_int(core::keys::coins); }
    // A button's click, as a tap on it would give.
    void click(std::string_view name) {
        obj(name).require<engine::button>().click();
        frames();
    }
};

}  // namespace test

#pragma once
// One path-search level, built headless from the game's own level file and driven through the
// engine's pointer routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "backends/headless/recording_audio.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/level_hooks.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/level_table.hpp"
#include "modes/path/path_scene.hpp"
#include "modes/path/tile_input.hpp"
#include "support/counting_ads.hpp"
#include "support/pointer.hpp"

namespace path_test {

using modes::path::level_controller;
using modes::path::tile_input;

using counting_sdk = test::counting_ads;

inline const std::string hide_banner_line = core::ad_log_line("hideBannerAd");
inline const std::string interstitial_line = core::ad_log_line("showInterstitial");

// Scene 0 holds the persistent "ads" object (unless a test leaves it out); scenes 1 to 29 are
// the levels, as in the game.
struct path_level : ::testing::Test {
    counting_sdk sdk;
    headless::recording_audio audio;
    engine::clip_library clips;
    engine::runtime rt;
    engine::log_capture log;
    bool with_ads = true;
    // Warnings a test expects, by a part of their text; any other warning or error fails it.
    std::vector<std::string> expected_warnings;

    void SetUp() override {
        tile_input::reset_class_state();
        level_controller::reset_class_state();
        ads::manager::reset_class_state();
        core::reset_frame_behaviours();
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
        list.push_back({"menu", [this](engine::scene& s) {
                            if (with_ads) s.create("ads").add<ads::manager>();
                        }});
        for (auto& e : modes::path::scene_entries(1)) list.push_back(std::move(e));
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
        tile_input::reset_class_state();
        level_controller::reset_class_state();
        ads::manager::reset_class_state();
    }

    engine::preference_store& prefs() { return rt.prefs(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }

    // Starts the game at the menu (which sets up "ads"), then opens the level.
    void open(int level) {
        if (rt.current_scene_index() < 0) {
            rt.load_scene_now(0);
            frames();
        }
        rt.load_scene_now(level);
        frames();
    }

    engine::game_object& obj(std::string_view name) { return rt.require(name); }
    engine::vec2 centre(std::string_view name) { return obj(name).world_position(); }
    engine::ui_color tint(std::string_view name) { return obj(name).require<engine::image>().tint; }
    engine::ui_color letter(std::string_view name) { return core::letter_of(obj(name)).color; }
    engine::vec2 size(std::string_view name) { return obj(name).tf().size; }
    bool live(std::string_view name) { return obj(name).get<tile_input>() != nullptr; }
    bool shown(std::string_view name) { return rt.find(name) != nullptr; }
    std::string coins_label() { return obj("Text_coins").require<engine::text>().content; }

    void press(engine::vec2 p) {
        rt.queue_input({engine::input_event::touch_down, p});
        frames();
    }
    void move(engine::vec2 p) {
        rt.queue_input({engine::input_event::touch_move, p});
        frames();
    }
    void release(engine::vec2 p) {
        rt.queue_input({engine::input_event::touch_up, p});
        frames();
    }
    // A finger on the first tile, through the centres of the others, lifted on the last.
    void trace(const std::vector<std::string>& cells) {
        press(centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) move(centre(cells[i]));
        release(centre(cells.back()));
    }
    void trace(std::string_view path) { trace(core::split_path(path)); }
    void solve(int level) {
        for (auto w : modes::path::level_words(level)) trace(w);
    }
    void hint() {
        obj("hint_button").require<engine::button>().click();
        frames();
    }
};

}  // namespace path_test

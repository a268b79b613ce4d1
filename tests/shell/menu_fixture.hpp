#pragma once
// The real menu scene with a given number of plain level scenes "game1", "game2", ... behind it,
// headless, with short clips for the sound master and the music, and the simulated ad network answering at once. The
// level scenes hold only a "level_root" with the level flow, so back_to_menu can be pressed there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/simulated_network.hpp"
#include "audio/sound_master.hpp"
#include "core/mode.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "shell/level_map.hpp"
#include "shell/level_select.hpp"
#include "shell/map_button.hpp"
#include "shell/menu_scene.hpp"
#include "shell/scene_flow.hpp"
#include "shell/scene_loader.hpp"
#include "support/pointer.hpp"

namespace test {

inline void reset_menu_state() {
    ads::manager::reset_class_state();
    shell::scene_loader::reset_class_state();
    shell::level_map::reset_class_state();
    shell::page_level_menu::reset_class_state();
    audio::sound_master::reset_class_state();
}

// One launch of the game's menu; a test makes a fresh one for each case.
struct menu_world {
    engine::clip_library clips;
    engine::runtime rt;
    ads::simulated_network net{rt, ads::network_settings{.latency = 0}};
    finger touch{rt, 1.0 / 60};

    menu_world() {
        reset_menu_state();
        for (const char* name : {"menuClick", "menuPopup", "menuCheck", "music"}) {
            auto clip = std::make_shared<engine::audio_clip>();
            clip->name = name;
            clip->samples.assign(441, 0.f);  // 10 ms
            clips.add(clip);
        }
        rt.provide<engine::clip_library>(&clips);
        rt.provide<engine::ads_sdk>(&net);
    }
    ~menu_world() { reset_menu_state(); }
    menu_world(const menu_world&) = delete;
    menu_world& operator=(const menu_world&) = delete;

    // The menu with `levels` level scenes, opened and past its splash.
    void open_menu(int levels) {
        std::vector<engine::scene_entry> list{{"menu", shell::build_menu_scene}};
        for (int i = 1; i <= levels; ++i)
            list.push_back({core::level_scene_name(i), [](engine::scene& scene) {
                                auto& root = scene.create("level_root");
                                root.add<shell::level_flow>();
                            }});
        open_menu(std::move(list));
    }
    void open_menu(std::vector<engine::scene_entry> list) {
        rt.set_scene_list(std::move(list));
        rt.load_scene_now(0);
        frames(55, 0.1);
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    shell::map_button& map_button(int level) {
        return rt.require("level_" + std::to_string(level)).require<shell::map_button>();
    }
    engine::game_object& object(std::string_view name) { return rt.require(name); }
    void click(std::string_view name) { rt.require(name).require<engine::button>().click(); }
};

}  // namespace test

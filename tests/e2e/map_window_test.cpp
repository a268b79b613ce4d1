// The game's own scenes in a real SDL window (on SDL's dummy video driver, so no display is
// needed): a click on a level button of the map opens that level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/simulated_network.hpp"
#include "backends/sdl/window.hpp"
#include "core/preference_keys.hpp"
#include "engine/runtime.hpp"
#include "shell/level_map.hpp"
#include "shell/scene_list.hpp"
#include "support/process.hpp"

namespace {

struct map_window : testing::Test {
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    static void push_mouse(Uint32 type, engine::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        SDL_PushEvent(&e);
    }
};

TEST_F(map_window, a_click_on_a_map_button_opens_its_level_and_a_locked_one_does_nothing) {
    shell::level_map::reset_class_state();
    engine::runtime rt;
    ads::simulated_network net(rt, ads::network_settings{.latency = 0, .fill = 0});
    rt.provide<engine::ads_sdk>(&net);
    rt.prefs().set_int(core::keys::levels_unlocked, 2);
    rt.set_scene_list(shell::scene_list());
    rt.load_scene_now(0);
    for (int i = 0; i < 55; ++i) rt.frame(0.1);  // past the splash, and the map scrolled to level 3
    {
        sdl::window w(rt, {.width = 540, .height = 960, .mute = true});
        ASSERT_TRUE(w.step());
        // The window shows the canvas at half size.
        auto window_point = [&](const char* name) { return rt.require(name).world_position() * 0.5f; };
        push_mouse(SDL_MOUSEBUTTONDOWN, window_point("level_4"));
        push_mouse(SDL_MOUSEBUTTONUP, window_point("level_4"));
        // Frames run on the window's clock: step until some time has passed.
        auto step_for = [&](double seconds, auto done) {
            const double until = rt.time().since_start + seconds;
            while (rt.time().since_start < until && !done()) ASSERT_TRUE(w.step());
        };
        step_for(0.3, [] { return false; });
        EXPECT_EQ(rt.current_scene_index(), 0) << "level 4 is locked";
        push_mouse(SDL_MOUSEBUTTONDOWN, window_point("level_3"));
        push_mouse(SDL_MOUSEBUTTONUP, window_point("level_3"));
        // The loader waits a fifth of a second, then loads in steps of a tenth.
        step_for(3.0, [&] { return rt.current_scene_index() == 3; });
        EXPECT_EQ(rt.current_scene_index(), 3);
        EXPECT_NE(rt.find("level_number"), nullptr) << "the level's own frame";
        EXPECT_EQ(shell::level_map::chosen_level, 3);
    }
    shell::level_map::reset_class_state();
}

}  // namespace

// A won level stays won when the game is killed before the next screen: the real binary plays a
// level through its script, stops on the end panel (with or without an interstitial over it) and
// is killed with SIGKILL, as a phone kills a game in the background; the store on disk must hold
// the unlock.
#include <gtest/gtest.h>

#include <string>

#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "shell/scene_list.hpp"
#include "support/path_scripts.hpp"
#include "support/process.hpp"
#include "support/progress_file.hpp"

namespace {

struct kill_case {
    const char* what;
    const char* mode;
    std::string solution;  // script lines that win the mode's first level
    bool interstitial;     // ads served, so an interstitial lies over the end panel
};

TEST(kill_after_win, the_unlock_is_on_disk_before_the_next_screen) {
    // Letter-placement level 1: ق م ر from tiles ر ق ف م, each left to land before the next tap.
    const std::string placement = "tap tile1\nframes 40\ntap tile3\nframes 40\ntap tile0\nframes 40\n";
    const kill_case cases[] = {
        {"path-search, end panel", "path", test::path_solution_script(1), false},
        {"path-search, interstitial", "path", test::path_solution_script(1), true},
        {"letter-placement, end panel", "letter_placement", placement, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int scene = shell::first_scene_of(c.mode);
        ASSERT_GT(scene, 0);
        const test::progress_file store("huroof-kill-after-win", scene);
        test::conversation game({HUROOF_BINARY, "--headless", "--prefs", store.path.string(), "--ads",
                                 c.interstitial ? "latency=0,fill=1" : "fill=0", "--script", "-"});
        ASSERT_TRUE(game.started());
        game.send("load game" + std::to_string(scene) + "\nframes 5\n" + c.solution + "frames 30\n");
        game.send(c.interstitial ? "dump object ad_interstitial\n" : "dump object end_panel\n");
        ASSERT_TRUE(game.wait_for_line("active=1")) << game.output();
        game.kill();
        engine::sqlite_preference_store after(store.path);
        EXPECT_EQ(after.get_int(core::keys::levels_unlocked), scene);
    }
}

}  // namespace

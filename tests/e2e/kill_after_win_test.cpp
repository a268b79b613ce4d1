// A won level stays won when the game is killed before the next screen: the real binary plays a
// level through its script and stops on the end panel (with or without an interstitial over it);
// while it shows, the unlock reaches the file, with no quit and no scene switch to save it, and a
// SIGKILL then, as a phone kills a game in the background, leaves it there.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "shell/scene_list.hpp"
#include "support/path_scripts.hpp"
#include "support/process.hpp"
#include "support/progress_file.hpp"

namespace {

// "LevelsUnlocked" as the file holds it now, read as another program would; -1 when unreadable.
int unlock_in_file(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'LevelsUnlocked'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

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
        // The save runs beside the frames: give it the moment a player looks at the end panel.
        for (int ms = 0; ms < 10000 && unlock_in_file(store.path) != scene; ms += 20) ::usleep(20000);
        EXPECT_EQ(unlock_in_file(store.path), scene) << "the won level reaches the file while its end panel shows";
        game.kill();
        engine::sqlite_preference_store after(store.path);
        EXPECT_EQ(after.get_int(core::keys::levels_unlocked), scene);
    }
}

}  // namespace

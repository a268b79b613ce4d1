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

// A value as the file holds it now, read as another program would; "" when unreadable.
std::string value_in_file(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const auto* text = sqlite3_column_text(st, 0)) value = reinterpret_cast<const char*>(text);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Waits, as a player looks at the screen, until the file holds `value` for `key`.
bool file_reaches(const std::filesystem::path& file, const char* key, const std::string& value) {
    for (int ms = 0; ms < 10000; ms += 20) {
        if (value_in_file(file, key) == value) return true;
        ::usleep(20000);
    }
    return false;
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
        // Past the pause in which the solved board shows before an interstitial.
        game.send("load game" + std::to_string(scene) + "\nframes 5\n" + c.solution + "wait 1.6\n");
        game.send(c.interstitial ? "dump object ad_interstitial\n" : "dump object end_panel\n");
        ASSERT_TRUE(game.wait_for_line("active=1")) << game.output();
        // The save runs beside the frames: give it the moment a player looks at the end panel.
        EXPECT_TRUE(file_reaches(store.path, "LevelsUnlocked", std::to_string(scene)))
            << "the won level reaches the file while its end panel shows";
        game.kill();
        engine::sqlite_preference_store after(store.path);
        EXPECT_EQ(after.get_int(core::keys::levels_unlocked), scene);
    }
}

TEST(kill_with_settings_open, each_setting_is_on_disk_once_changed) {
    const test::progress_file store("huroof-kill-settings", 1);
    test::conversation game(
        {HUROOF_BINARY, "--headless", "--prefs", store.path.string(), "--ads", "fill=0", "--script", "-"});
    ASSERT_TRUE(game.started());
    // The volume slider spans x = 150 to 490 at y = 990 on the canvas; it reads from the right.
    game.send(
        "log off\nwait 5.5\nclick settings_button\nclick sound_toggle\ndrag 320 990 235 990 5\n"
        "dump object settings_panel\n");
    ASSERT_TRUE(game.wait_for_line("active=1")) << game.output();
    EXPECT_TRUE(file_reaches(store.path, "mk_soundon", "0")) << "the switch, with the card still open";
    EXPECT_TRUE(file_reaches(store.path, "mk_volume", "0.75")) << "the volume, once the finger lifted";
    game.kill();
}

}  // namespace

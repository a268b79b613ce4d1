// A player's first session through the real binary: the splash, the menu's play button, the first
// level solved, next, back to the menu, quit; then a second launch on the same store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/scene_list.hpp"
#include "support/path_scripts.hpp"
#include "support/process.hpp"
#include "support/progress_file.hpp"

namespace {

namespace fs = std::filesystem;

std::string value_of(const std::string& out, const std::string& key) {
    const auto at = ("\n" + out).rfind("\n" + key + "=");
    if (at == std::string::npos) return "<absent>";
    const auto start = at + key.size() + 1;
    return out.substr(start, out.find('\n', start) - start);
}

TEST(menu_flow, a_first_session_is_kept_for_the_next_launch) {
    const fs::path prefs = fs::temp_directory_path() / ("huroof-menu-flow-" + std::to_string(::getpid()) + ".sqlite3");
    fs::remove(prefs);

    std::string script =
        "log off\n"
        "wait 5.5\n"  // the splash
        "dump object play_button\n"
        "click play_button\n"
        "wait 0.4\n";  // a new screen takes taps after a moment
    script += test::path_solution_script(1);
    script +=
        "frames 2\n"
        "dump object end_panel\n"
        "click next_button\n"
        "wait 0.4\n"
        "dump object level_number\n"
        "click back_button\n"
        "wait 5.5\n"
        "dump object Text_coins\n"
        "dump prefs\n"
        "quit\n";
    const auto first = test::run_process(
        {HUROOF_BINARY, "--headless", "--prefs", prefs.string(), "--ads", "fill=0", "--script", "-"}, script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("object=play_button\nactive=1"), std::string::npos) << "the menu shows after the splash";
    EXPECT_NE(first.out.find("object=end_panel\nactive=1"), std::string::npos) << "level 1 ended";
    EXPECT_EQ(value_of(first.out, "pref LevelsUnlocked"), "1");
    EXPECT_EQ(value_of(first.out, "pref coins"), "50");
    EXPECT_EQ(value_of(first.out, "text"), "50");  // the menu's coin label, back from the level

    const auto second =
        test::run_process({HUROOF_BINARY, "--headless", "--prefs", prefs.string(), "--ads", "fill=0", "--script", "-"},
                          "log off\nwait 5.5\ndump prefs\ndump object level_2\ndump object Text_coins\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(value_of(second.out, "pref LevelsUnlocked"), "1");
    EXPECT_EQ(value_of(second.out, "pref coins"), "50");
    EXPECT_EQ(value_of(second.out, "interactable"), "1") << "level 2 is open on the menu";
    fs::remove(prefs);
}

// What a run shows of the map: each level button's tint and whether it takes a press, from
// `dump objects level_` (the map's buttons are "level_1", "level_2", ...).
struct map_button_dump {
    std::string tint;
    bool interactable = false;
};
// Every `dump objects level_` of a run, in order: a dump ends where a level comes round again.
std::vector<std::map<int, map_button_dump>> map_dumps(const std::string& out) {
    std::vector<std::map<int, map_button_dump>> dumps;
    std::istringstream in(out);
    std::string line;
    int current = 0;
    while (std::getline(in, line)) {
        if (line.rfind("object=", 0) == 0) {
            current = line.rfind("object=level_", 0) == 0 ? std::stoi(line.substr(13)) : 0;
            if (current && (dumps.empty() || dumps.back().count(current))) dumps.emplace_back();
        } else if (current && line.rfind("tint=", 0) == 0) {
            dumps.back()[current].tint = line.substr(5);
        } else if (current && line.rfind("interactable=", 0) == 0) {
            dumps.back()[current].interactable = line == "interactable=1";
        }
    }
    return dumps;
}

constexpr const char* passed_tint = "rgba8(244,192,84,255)";
constexpr const char* active_tint = "rgba8(255,246,228,255)";
constexpr const char* locked_tint = "rgba8(70,78,140,255)";

void expect_map(const std::map<int, map_button_dump>& buttons, int passed, const char* when) {
    SCOPED_TRACE(when);
    // A button for every level scene of every mode built so far.
    ASSERT_EQ(buttons.size(), shell::scene_list().size() - 1);
    for (const auto& [n, b] : buttons) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(b.tint, n <= passed ? passed_tint : n == passed + 1 ? active_tint : locked_tint);
        EXPECT_EQ(b.interactable, n <= passed + 1);
    }
}

TEST(menu_flow, a_fresh_store_shows_level_1_to_play_and_the_map_keeps_the_levels_passed) {
    const fs::path prefs = fs::temp_directory_path() / ("huroof-map-flow-" + std::to_string(::getpid()) + ".sqlite3");
    fs::remove(prefs);
    const std::vector<std::string> args{HUROOF_BINARY, "--headless", "--prefs",  prefs.string(),
                                        "--ads",       "fill=0",     "--script", "-"};
    // The splash, the first-run store and map; then levels 1 and 2 from the map, and back to it.
    const std::string script = "log off\nwait 5.5\ndump prefs\ndump objects level_\nclick level_1\nwait 1\n" +
                               test::path_solution_script(1) + "frames 2\nclick next_button\nwait 0.4\n" +
                               test::path_solution_script(2) +
                               "frames 2\nclick back_button\nwait 1\ndump objects level_\nquit\n";
    const auto first = test::run_process(args, script);
    ASSERT_EQ(first.status, 0) << first.err;
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"coins", "50"},  // the scene flow
                                                          {"level_n", "1"},
                                                          {"level_locked1", "1"},
                                                          {"level_start1", "1"},       // the level menus
                                                          {"level_block2_open", "0"},  //
                                                          {"mk_soundon", "1"},
                                                          {"mk_volume", "1"},    // the sound master
                                                          {"music_play", "1"}})  // the music player
        EXPECT_EQ(value_of(first.out.substr(0, first.out.find("object=")), "pref " + key), value) << key;
    EXPECT_EQ(first.out.find("pref LevelsUnlocked"), std::string::npos) << "nothing passed yet";
    const auto dumps = map_dumps(first.out);
    ASSERT_EQ(dumps.size(), 2u) << "the map before and after the levels";
    expect_map(dumps[0], 0, "a fresh store");
    expect_map(dumps[1], 2, "back from level 2");

    const auto second = test::run_process(args, "log off\nwait 5.5\ndump prefs\ndump objects level_\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(value_of(second.out, "pref LevelsUnlocked"), "2");
    const auto again = map_dumps(second.out);
    ASSERT_EQ(again.size(), 1u);
    expect_map(again[0], 2, "the next launch");
    fs::remove(prefs);
}

TEST(menu_flow, the_settings_are_kept_for_the_next_launch) {
    const fs::path prefs =
        fs::temp_directory_path() / ("huroof-settings-flow-" + std::to_string(::getpid()) + ".sqlite3");
    fs::remove(prefs);
    const std::vector<std::string> args{HUROOF_BINARY, "--headless", "--prefs",  prefs.string(),
                                        "--ads",       "fill=0",     "--script", "-"};
    // The volume slider spans x = 150 to 490 at y = 990 on the canvas; it reads from the right.
    const auto first = test::run_process(args,
                                         "log off\nwait 5.5\nclick settings_button\nclick sound_toggle\n"
                                         "click music_toggle\ndrag 320 990 235 990 5\nclick settings_close\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto second = test::run_process(
        args, "log off\nwait 5.5\nclick settings_button\ndump object volume_slider\ndump prefs\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(value_of(second.out, "pref mk_soundon"), "0");
    EXPECT_EQ(second.out.find("pref mk_musicon"), std::string::npos) << "one key holds the music switch";
    EXPECT_EQ(value_of(second.out, "pref music_play"), "0");
    EXPECT_EQ(value_of(second.out, "pref mk_volume"), "0.75");
    EXPECT_EQ(value_of(second.out, "value"), "0.75") << "the slider shows it";
    fs::remove(prefs);
}

TEST(menu_flow, a_finished_game_says_so_on_the_menu_once_by_itself_and_at_every_play) {
    const int levels = int(shell::scene_list().size()) - 1;
    const test::progress_file store("huroof-finished", levels + 1);  // every level passed
    const std::vector<std::string> args{HUROOF_BINARY, "--headless", "--prefs",  store.path.string(),
                                        "--ads",       "fill=0",     "--script", "-"};
    const auto first = test::run_process(args,
                                         "log off\nwait 6\ndump object finish_panel\nclick finish_close\n"
                                         "wait 0.5\ndump object play_level\ndump object level_" +
                                             std::to_string(levels) +
                                             "\nclick play_button\nframes 3\ndump object finish_panel\n"
                                             "dump object play_button\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto panels = [](const std::string& out) {
        std::vector<std::string> shown;
        for (auto at = out.find("object=finish_panel\n"); at != std::string::npos;
             at = out.find("object=finish_panel\n", at + 1))
            shown.push_back(out.substr(at + 20, 8));
        return shown;
    };
    EXPECT_EQ(panels(first.out), (std::vector<std::string>{"active=1", "active=1"})) << first.out;
    EXPECT_TRUE(first.out.find("text=مبروك!\n") != std::string::npos) << first.out;
    EXPECT_TRUE(first.out.find("text=أنهيت كل المراحل\n") != std::string::npos) << "Play says so: " << first.out;
    EXPECT_TRUE(first.out.find("tint=" + std::string(passed_tint)) != std::string::npos) << "the last level is gold";
    EXPECT_TRUE(first.out.find("object=play_button\nactive=1") != std::string::npos) << "Play opened no level";
    const auto second = test::run_process(args, "log off\nwait 6\ndump object finish_panel\nquit\n");
    EXPECT_EQ(panels(second.out), (std::vector<std::string>{"active=0"})) << "by itself only once: " << second.out;
}

}  // namespace

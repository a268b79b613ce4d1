// Plays every path-search level through the real binary and its automation script, in two runs
// that share one preference file, and follows the unlock progress and the coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "modes/path/level_table.hpp"
#include "shell/scene_list.hpp"
#include "support/mode_runs.hpp"
#include "support/process.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;

using test::level_plan;

std::string script_for(int first_scene, const std::vector<level_plan>& plan) {
    return test::level_script(first_scene, plan, "hint_button", [](std::ostream& script, int level) {
        for (auto word : modes::path::level_words(level)) script << "trace " << test::trace_names(word) << "\n";
    });
}

TEST(path_mode_end_to_end, all_29_levels_unlock_one_by_one_across_a_restart) {
    const int first = shell::first_scene_of("path");
    ASSERT_GT(first, 0);
    // A fresh install's balance, every level before this mode passed.
    const test::progress_file store("huroof-path-e2e", first);

    const test::planned_run runs[] = {
        // 50 - 2 hints in level 1, - 1 in level 5.
        {{{1, 2},
          {2, 0},
          {3, 0},
          {4, 0},
          {5, 1},
          {6, 0},
          {7, 0},
          {8, 0},
          {9, 0},
          {10, 0},
          {11, 0},
          {12, 0},
          {13, 0},
          {14, 0},
          {15, 0}},
         {30, 30, 30, 30, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
        // After the restart: three presses in level 16, but the balance reaches 0 after two.
        {{{16, 3},
          {17, 0},
          {18, 0},
          {19, 0},
          {20, 0},
          {21, 0},
          {22, 0},
          {23, 0},
          {24, 0},
          {25, 0},
          {26, 0},
          {27, 0},
          {28, 0},
          {29, 1}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& r : runs) {
        const auto run = test::play(store, script_for(first, r.plan));
        test::expect_passed(run, first, test::levels_of(r.plan), r.coins_after);
        for (const auto& report : run.reports) EXPECT_EQ(report.prefs.at("levels_num_unlocked"), "1");
    }
    // Replaying a finished level changes nothing.
    const auto again = test::play(store, script_for(first, {{3, 0}}));
    ASSERT_EQ(again.reports.size(), 1u);
    EXPECT_EQ(again.reports[0].prefs.at("LevelsUnlocked"), std::to_string(first - 1 + modes::path::level_count));
}

TEST(path_mode_end_to_end, a_broken_level_file_is_refused_with_a_message_naming_it_and_the_game_plays_on) {
    // A copy of the game beside its own assets: the binary looks there first.
    const fs::path dir = fs::temp_directory_path() / ("huroof-path-broken-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets" / "levels");
    const fs::path binary = dir / "huroof";
    fs::copy_file(HUROOF_BINARY, binary, fs::copy_options::overwrite_existing);
    const fs::path file = dir / "assets" / "levels" / "path.json";
    std::ofstream(file) << R"({"levels": [{"level": 1, "theme": "x", "words": "not a list", "filler": {}}]})";

    const auto r = test::run_process({binary.string(), "--headless", "--script", "-"}, "load game1\n");
    EXPECT_EQ(r.status, 0) << "the other modes still play";
    EXPECT_NE(r.err.find(file.string() + ": level 1: field 'words': must be an array"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

}  // namespace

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
#include "support/process.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;

struct level_plan {
    int level;
    int hints;  // paid hint presses before solving
};

std::string script_for(const std::vector<level_plan>& plan) {
    std::ostringstream s;
    s << "log off\n";
    for (const auto& p : plan) {
        s << "load game" << p.level << "\n";
        for (int i = 0; i < p.hints; ++i) s << "click hint_button\n";
        for (auto word : modes::path::level_words(p.level)) {
            s << "trace";
            std::string cells(word);
            for (char& ch : cells)
                if (ch == '-') ch = ' ';
            s << " " << cells << "\n";
        }
        s << "frames 2\n"
          << "# level " << p.level << "\n"
          << test::level_report_lines;
    }
    s << "quit\n";
    return s.str();
}

test::process_result play(const fs::path& prefs, const std::vector<level_plan>& plan) {
    // No ads: an interstitial at a level's end would take the taps meant for the next board.
    return test::run_process(
        {HUROOF_BINARY, "--headless", "--prefs", prefs.string(), "--ads", "fill=0", "--script", "-"}, script_for(plan));
}

TEST(path_mode_end_to_end, all_29_levels_unlock_one_by_one_across_a_restart) {
    const fs::path dir = fs::temp_directory_path() / ("huroof-path-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path prefs = dir / "prefs.sqlite3";
    {
        // The balance a fresh install starts with.
        engine::sqlite_preference_store store(prefs);
        store.set_int(core::keys::coins, core::keys::starting_coins);
        store.flush();
    }

    struct run {
        std::vector<level_plan> plan;
        std::vector<int> coins_after;  // per level
    };
    const run runs[] = {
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
        const auto result = play(prefs, r.plan);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
        const auto reports = test::reports_of(result.out);
        ASSERT_EQ(reports.size(), r.plan.size()) << result.out;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const int level = r.plan[i].level;
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_TRUE(reports[i].end_panel_shown);
            EXPECT_EQ(reports[i].prefs.at("LevelsUnlocked"), std::to_string(level));
            EXPECT_EQ(reports[i].prefs.at("coins"), std::to_string(r.coins_after[i]));
            EXPECT_EQ(reports[i].coins_label, std::to_string(r.coins_after[i]));
            EXPECT_EQ(reports[i].prefs.at("levels_num_unlocked"), "1");
        }
    }
    // Replaying a finished level changes nothing.
    const auto again = play(prefs, {{3, 0}});
    ASSERT_EQ(again.status, 0) << again.err;
    const auto reports = test::reports_of(again.out);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].prefs.at("LevelsUnlocked"), "29");
    fs::remove_all(dir);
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

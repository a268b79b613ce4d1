// Plays every fill-in level through the real binary and its automation script, in two runs that
// share one preference file: each word traced, its blanks filled from the letter buttons or bought
// with hints, and the unlock progress and the coins followed level by level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/sqlite_preferences.hpp"
#include "modes/fill_in/content.hpp"
#include "modes/fill_in/level_table.hpp"
#include "shell/scene_list.hpp"
#include "support/mode_runs.hpp"
#include "support/process.hpp"
#include "support/progress_file.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;

struct level_plan {
    int level;
    int hint_presses;  // before any letter button
    bool by_next_button = false;
};

const modes::fill_in::fill_in_content& content() {
    static const auto c =
        modes::fill_in::load_fill_in_content(fs::path(HUROOF_SOURCE_DIR) / "assets/levels/fill_in.json");
    return c;
}

// Writes the script and follows the balance: hints buy the first blanks while it is above 0.
std::string script_for(const std::vector<level_plan>& plan, int first_scene, int& balance,
                       std::vector<int>& balance_after) {
    std::ostringstream stream;
    stream << "log off\n";
    for (const auto& p : plan) {
        const auto row = *modes::fill_in::level_word(p.level);
        const auto cells = core::split_path(row.path);
        const auto answer = core::split_path(row.answer);
        const auto bank = core::split_path(row.bank);
        const auto& lc = content().level(p.level);
        if (p.by_next_button)
            stream << "click next_button\nwait 0.4\n";  // past the new board's guard
        else
            stream << "load game" << first_scene + p.level - 1 << "\n";
        stream << "trace";
        for (const auto& c : cells) stream << " " << c;
        stream << "\n";
        std::vector<std::size_t> blanks;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (lc.letter[std::size_t(std::stoi(cells[i]) - 1)].empty()) blanks.push_back(i);
        std::size_t hinted = 0;
        for (int h = 0; h < p.hint_presses; ++h) {
            stream << "tap 10. (2)\n";
            if (balance > 0 && hinted < blanks.size()) {
                balance -= 10;
                ++hinted;
            }
        }
        for (std::size_t b = hinted; b < blanks.size(); ++b) {
            const auto at = std::find(bank.begin(), bank.end(), answer[blanks[b]]) - bank.begin();
            stream << "tap " << at + 1 << ".\n";
        }
        balance_after.push_back(balance);
        stream << "frames 2\n" << test::level_report_lines;
    }
    stream << "quit\n";
    return stream.str();
}

TEST(fill_in_mode_end_to_end, all_23_levels_unlock_one_by_one_across_a_restart) {
    const int first = shell::first_scene_of("fill_in");
    ASSERT_GT(first, 0);
    // A player who finished every level before this mode, with a fresh install's balance.
    const test::progress_file store("huroof-fill-in-e2e", first);
    const std::vector<std::vector<level_plan>> runs = {
        // Opened with load, then each by the end panel's next button; hints in levels 3 and 8.
        {{1, 0},
         {2, 0, true},
         {3, 1, true},
         {4, 0, true},
         {5, 0, true},
         {6, 0, true},
         {7, 0, true},
         {8, 2, true},
         {9, 0, true},
         {10, 0, true},
         {11, 0, true},
         {12, 0, true}},
        // After the restart, each level by load; level 19 asks for three hints with 20 coins left.
        {{13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 3}, {20, 0}, {21, 0}, {22, 0}, {23, 1}},
    };
    int balance = core::keys::starting_coins;
    for (const auto& plan : runs) {
        std::vector<int> balance_after;
        const std::string script = script_for(plan, first, balance, balance_after);
        test::expect_passed(test::play(store, script), first, test::levels_of(plan), balance_after);
    }
    EXPECT_EQ(balance, 0);
}

TEST(fill_in_mode_end_to_end, a_broken_level_file_is_refused_with_a_message_naming_it_and_the_game_plays_on) {
    // A copy of the game beside its own assets: the binary looks there first.
    const fs::path dir = fs::temp_directory_path() / ("huroof-fill-in-broken-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets" / "levels");
    const fs::path binary = dir / "huroof";
    fs::copy_file(HUROOF_BINARY, binary, fs::copy_options::overwrite_existing);
    const fs::path file = dir / "assets" / "levels" / "fill_in.json";
    std::ofstream(file) << R"({"levels": [{"level": 1, "clue": "طائر بحري", "blank": [16], "filler": {}}]})";

    const auto r = test::run_process({binary.string(), "--headless", "--script", "-"},
                                     "load game" + std::to_string(shell::first_scene_of("fill_in")) + "\n");
    EXPECT_EQ(r.status, 0) << "the other modes still play";
    EXPECT_NE(r.err.find(file.string() + ": level 1: field 'blank[0]': 16 is not a cell of the word 20-19-18-17"),
              std::string::npos)
        << r.err;
    fs::remove_all(dir);
}

}  // namespace

// Plays every tap-to-spell level through the real binary and its automation script, in two runs
// that share one preference file, and follows the unlock progress and the coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/sqlite_preferences.hpp"
#include "modes/tap_to_spell/level_table.hpp"
#include "shell/scene_list.hpp"
#include "support/mode_runs.hpp"
#include "support/process.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;

using test::level_plan;

std::string script_for(int first_scene, const std::vector<level_plan>& plan) {
    return test::level_script(first_scene, plan, "help_button", [](std::ostream& script, int level) {
        // A wrong tap first, cleared, as a player would.
        script << "tap " << core::split_path(modes::tap_to_spell::level_words(level).back()).back() << "\n"
               << "click clear_button\n";
        for (auto word : modes::tap_to_spell::level_words(level))
            for (const auto& tile : core::split_path(word)) script << "tap " << tile << "\n";
    });
}

TEST(tap_to_spell_end_to_end, all_25_levels_unlock_one_by_one_across_a_restart) {
    const int first = shell::first_scene_of("tap_to_spell");
    ASSERT_GT(first, 0);
    // A player who has finished every level before this mode, with the starting balance.
    const test::progress_file store("huroof-tap-e2e", first);
    std::vector<level_plan> first_run, second_run;
    std::vector<int> first_coins, second_coins;
    for (int n = 1; n <= 12; ++n) {
        first_run.push_back({n, n == 1 ? 2 : 0});  // two hints on level 1's two-letter first word
        first_coins.push_back(30);
    }
    for (int n = 13; n <= modes::tap_to_spell::level_count; ++n) {
        second_run.push_back({n, n == 13 ? 4 : 0});  // four presses: three paid, one refused at 0
        second_coins.push_back(0);
    }
    const test::planned_run runs[] = {{first_run, first_coins}, {second_run, second_coins}};
    for (const auto& r : runs)
        test::expect_passed(test::play(store, script_for(first, r.plan)), first, test::levels_of(r.plan),
                            r.coins_after);
    // Replaying a finished level changes nothing.
    const auto again = test::play(store, script_for(first, {{7, 0}}));
    ASSERT_EQ(again.reports.size(), 1u);
    EXPECT_EQ(again.reports[0].prefs.at("LevelsUnlocked"),
              std::to_string(first - 1 + modes::tap_to_spell::level_count));
}

}  // namespace

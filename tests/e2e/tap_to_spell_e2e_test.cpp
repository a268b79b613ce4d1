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
#include "support/process.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;

struct level_plan {
    int level;
    int hints;  // paid hint presses before solving
};

std::string script_for(int first_scene, const std::vector<level_plan>& plan) {
    std::ostringstream s;
    s << "log off\n";
    for (const auto& p : plan) {
        s << "load game" << first_scene + p.level - 1 << "\n";
        for (int i = 0; i < p.hints; ++i) s << "click help_button\n";
        // A wrong tap first, cleared, as a player would.
        s << "tap " << core::split_path(modes::tap_to_spell::level_words(p.level).back()).back() << "\n"
          << "click clear_button\n";
        for (auto word : modes::tap_to_spell::level_words(p.level))
            for (const auto& tile : core::split_path(word)) s << "tap " << tile << "\n";
        s << "frames 2\n" << test::level_report_lines;
    }
    s << "quit\n";
    return s.str();
}

test::process_result play(const fs::path& prefs, int first_scene, const std::vector<level_plan>& plan) {
    // No ads: an interstitial at a level's end would take the taps meant for the next board.
    return test::run_process(
        {HUROOF_BINARY, "--headless", "--prefs", prefs.string(), "--ads", "fill=0", "--script", "-"},
        script_for(first_scene, plan));
}

TEST(tap_to_spell_end_to_end, all_25_levels_unlock_one_by_one_across_a_restart) {
    const int first = shell::first_scene_of("tap_to_spell");
    ASSERT_GT(first, 0);
    const fs::path dir = fs::temp_directory_path() / ("huroof-tap-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path prefs = dir / "prefs.sqlite3";
    {
        // A player who has finished every level before this mode, with the starting balance.
        engine::sqlite_preference_store store(prefs);
        store.set_int(core::keys::coins, core::keys::starting_coins);
        store.set_int(core::keys::levels_unlocked, first - 1);
        store.flush();
    }
    struct run {
        std::vector<level_plan> plan;
        std::vector<int> coins_after;
    };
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
    const run runs[] = {{first_run, first_coins}, {second_run, second_coins}};
    for (const auto& r : runs) {
        const auto result = play(prefs, first, r.plan);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
        const auto reports = test::reports_of(result.out);
        ASSERT_EQ(reports.size(), r.plan.size()) << result.out;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const int level = r.plan[i].level;
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_TRUE(reports[i].end_panel_shown);
            EXPECT_EQ(reports[i].prefs.at("LevelsUnlocked"), std::to_string(first - 1 + level));
            EXPECT_EQ(reports[i].prefs.at("coins"), std::to_string(r.coins_after[i]));
            EXPECT_EQ(reports[i].coins_label, std::to_string(r.coins_after[i]));
        }
    }
    // Replaying a finished level changes nothing.
    const auto again = play(prefs, first, {{7, 0}});
    ASSERT_EQ(again.status, 0) << again.err;
    const auto reports = test::reports_of(again.out);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].prefs.at("LevelsUnlocked"), std::to_string(first - 1 + modes::tap_to_spell::level_count));
    fs::remove_all(dir);
}

}  // namespace

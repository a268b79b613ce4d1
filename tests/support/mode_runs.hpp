#pragma once
// A headless run of the real binary on a mode's progress file, whose output becomes one report a
// level, and what every level of such a run must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.hpp"
#include "support/progress_file.hpp"
#include "support/script_reports.hpp"

namespace test {

struct played {
    std::vector<level_report> reports;  // one per level_report_lines in the script
    std::string out;                    // for messages
};

// Runs the game headless on the store with `script`, without ads (an interstitial at a level's end
// would take the input meant for the next board); `flags` come before the script (a seed, a first
// scene). A failed run, or an error, a warning or a missing object in its log fails the test.
inline played play(const progress_file& store, const std::string& script, const std::vector<std::string>& flags = {}) {
    std::vector<std::string> argv = {HUROOF_BINARY, "--headless", "--prefs", store.path.string(), "--ads", "fill=0"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    argv.insert(argv.end(), {"--script", "-"});
    const auto result = run_process(argv, script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("[warning]"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("missing object"), std::string::npos) << result.err;
    return {reports_of(result.out), result.out};
}

// Every level of a run passed, one report each in order: its end panel shown, "LevelsUnlocked"
// raised to the level's scene index (the mode's level n is scene first_scene + n - 1), and the
// coins left after it, stored and on the coin label.
inline void expect_passed(const played& run, int first_scene, const std::vector<int>& levels,
                          const std::vector<int>& coins_after) {
    ASSERT_EQ(run.reports.size(), levels.size()) << run.out;
    ASSERT_EQ(coins_after.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i]));
        const auto& report = run.reports[i];
        EXPECT_TRUE(report.end_panel_shown);
        EXPECT_EQ(report.prefs.at("LevelsUnlocked"), std::to_string(first_scene + levels[i] - 1));
        EXPECT_EQ(report.prefs.at("coins"), std::to_string(coins_after[i]));
        EXPECT_EQ(report.coins_label, std::to_string(coins_after[i]));
    }
}

// A level of a run: its number in the mode, and the paid hint presses before it is solved.
struct level_plan {
    int level;
    int hints;
};

// A run's levels, and the coins left after each.
struct planned_run {
    std::vector<level_plan> plan;
    std::vector<int> coins_after;
};

// The script of a run: each level opened by its scene index, its hint button pressed as planned,
// solved by `solve`, and its report made.
inline std::string level_script(int first_scene, const std::vector<level_plan>& plan, std::string_view hint_button,
                                const std::function<void(std::ostream& script, int level)>& solve) {
    std::ostringstream script;
    script << "log off\n";
    for (const auto& step : plan) {
        script << "load game" << first_scene + step.level - 1 << "\n";
        for (int i = 0; i < step.hints; ++i) script << "click " << hint_button << "\n";
        solve(script, step.level);
        script << "frames 2\n" << level_report_lines;
    }
    script << "quit\n";
    return script.str();
}

// A word path as the names a script's trace takes: "1-8-15" is "1 8 15".
inline std::string trace_names(std::string_view path) {
    std::string names(path);
    for (char& ch : names)
        if (ch == '-') ch = ' ';
    return names;
}

// The level numbers of a plan, in its order.
template <class Plan>
std::vector<int> levels_of(const std::vector<Plan>& plan) {
    std::vector<int> out;
    for (const auto& p : plan) out.push_back(p.level);
    return out;
}

}  // namespace test

#pragma once
// A headless run of the real binary on a mode's progress file, whose output becomes one report a
// level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
// would take the input meant for the next board). A failed run, an error or a missing object in
// its log fails the test.
inline played play(const progress_file& store, const std::string& script) {
    const auto result = run_process(
        {HUROOF_BINARY, "--headless", "--prefs", store.path.string(), "--ads", "fill=0", "--script", "-"}, script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("missing object"), std::string::npos) << result.err;
    return {reports_of(result.out), result.out};
}

}  // namespace test

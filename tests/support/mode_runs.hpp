#pragma once
// What every mode's end-to-end test shares: a preference file that stands for a player who reached
// the mode, and a headless run of the real binary on it whose output becomes one report a level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "support/process.hpp"
#include "support/script_reports.hpp"

namespace test {

// A preference file in a folder of its own, removed with it: a fresh install's balance, and every
// level before the mode's first scene finished.
struct mode_store {
    std::filesystem::path dir;
    std::filesystem::path file;
    mode_store(const std::string& mode, int first_scene)
        : dir(std::filesystem::temp_directory_path() / ("huroof-" + mode + "-e2e-" + std::to_string(::getpid()))),
          file(dir / "prefs.sqlite3") {
        std::filesystem::create_directories(dir);
        engine::sqlite_preference_store store(file);
        store.set_int(core::keys::coins, core::keys::starting_coins);
        store.set_int(core::keys::levels_unlocked, first_scene - 1);
        store.flush();
    }
    ~mode_store() { std::filesystem::remove_all(dir); }
    mode_store(const mode_store&) = delete;
    mode_store& operator=(const mode_store&) = delete;
};

struct played {
    std::vector<level_report> reports;  // one per level_report_lines in the script
    std::string out;                    // for messages
};

// Runs the game headless on the store with `script`, without ads (an interstitial at a level's end
// would take the input meant for the next board). A failed run, an error or a missing object in
// its log fails the test.
inline played play(const mode_store& store, const std::string& script) {
    const auto result = run_process(
        {HUROOF_BINARY, "--headless", "--prefs", store.file.string(), "--ads", "fill=0", "--script", "-"}, script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("missing object"), std::string::npos) << result.err;
    return {reports_of(result.out), result.out};
}

}  // namespace test

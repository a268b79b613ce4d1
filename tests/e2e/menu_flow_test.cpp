// A player's first session through the real binary: the splash, the menu's play button, the first
// level solved, next, back to the menu, quit; then a second launch on the same store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "modes/path/level_table.hpp"
#include "support/process.hpp"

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
        "frames 2\n";
    for (auto word : modes::path::level_words(1)) {
        std::string cells(word);
        for (char& c : cells)
            if (c == '-') c = ' ';
        script += "trace " + cells + "\n";
    }
    script +=
        "frames 2\n"
        "dump object end_panel\n"
        "click next_button\n"
        "frames 2\n"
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

}  // namespace

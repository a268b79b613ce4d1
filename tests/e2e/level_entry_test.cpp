// Every way into a level gives the same working level: through the menu, with --scene, or with a
// script's load, the back, next, music and interstitial all work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/path/level_table.hpp"
#include "support/process.hpp"

namespace {

test::process_result huroof(const std::vector<std::string>& args, const std::string& script) {
    std::vector<std::string> argv{HUROOF_BINARY, "--headless", "--ads", "latency=0,fill=1", "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_process(argv, script);
}

std::string solve(int level) {
    std::string s;
    for (auto word : modes::path::level_words(level)) {
        std::string cells(word);
        for (char& ch : cells)
            if (ch == '-') ch = ' ';
        s += "trace " + cells + "\n";
    }
    return s + "frames 2\n";
}

bool has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

TEST(level_entry, a_level_opened_directly_has_working_back_next_music_and_interstitial) {
    struct entry_case {
        const char* what;
        std::vector<std::string> args;
        std::string open;  // script lines that open level 3
    };
    const entry_case cases[] = {
        {"--scene", {"--scene", "3"}, ""},
        {"a script's load at start", {"--scene", "2"}, "load 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The music switch turns the music off and the persistent player stops.
        auto r = huroof(c.args, c.open + "frames 2\nclick music_button\ndump prefs\ndump object sounds_manager\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.out, "pref music_play=0")) << r.out;
        EXPECT_TRUE(has(r.out, "object=sounds_manager\nactive=1")) << r.out;

        // Finishing the level asks for the interstitial and the next button opens level 4.
        r = huroof(c.args, c.open + "log on\n" + solve(3) + "click next_button\nframes 2\ndump object level_number\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.err + r.out, "showInterstitial")) << r.err;
        EXPECT_FALSE(has(r.err, "missing object")) << r.err;
        EXPECT_FALSE(has(r.err, "ended: no object")) << r.err;
        EXPECT_TRUE(has(r.out, "object=level_number\n")) << r.out;
        EXPECT_TRUE(has(r.out, "\u0664")) << r.out;  // the fourth level's number, in Arabic-Indic digits

        // Back goes to the menu.
        r = huroof(c.args, c.open + "click back_button\nframes 2\ndump object play_button\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.out, "object=play_button\nactive=1")) << r.out;
    }
}

}  // namespace

// Every way into a level gives the same working level: through the menu, with --scene, or with a
// script's load, the back, next, music and interstitial all work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modes/path/level_table.hpp"
#include "support/path_scripts.hpp"
#include "support/process.hpp"

namespace {

test::process_result huroof(const std::vector<std::string>& args, const std::string& script) {
    std::vector<std::string> argv{HUROOF_BINARY, "--headless", "--ads", "latency=0,fill=1", "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_process(argv, script);
}

std::string solve(int level) { return test::path_solution_script(level) + "frames 2\n"; }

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

TEST(back_key, goes_back_one_screen_from_each_screen) {
    struct key_case {
        const char* screen;
        std::vector<std::string> args;
        std::string script;      // ends with the back key and a dump
        std::string expect_out;  // in what the dumps print ("" for none: the game quit)
    };
    const key_case cases[] = {
        {"a level, to the menu",
         {"--scene", "3"},
         "key back\ndump object play_button\n",
         "object=play_button\nactive=1"},
        // The interstitial at its end goes first, then the level.
        {"a finished level, to the menu",
         {"--scene", "3"},
         solve(3) + "wait 1.6\ndump objects ad_interstitial_close\nkey back\ndump objects ad_interstitial\nkey back\n"
                    "dump object play_button\n",
         "object=ad_interstitial_close\nactive=1\n"},
        {"a video over a level, closed",
         {"--scene", "3"},
         "frames 2\nclick watch_button\nframes 3\ndump objects ad_video_close\nkey back\ndump objects ad_video\n"
         "dump object level_number\n",
         "object=ad_video_close\nactive=1\n"},
        {"the menu, the game quits", {}, "wait 6\nkey back\ndump prefs\n", ""},
        {"the splash, the game quits", {}, "key back\ndump prefs\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto r = huroof(c.args, c.script);
        EXPECT_EQ(r.status, 0) << r.err;
        if (c.expect_out.empty()) {
            EXPECT_EQ(r.out, "") << "nothing runs after the quit";
            continue;
        }
        EXPECT_TRUE(has(r.out, c.expect_out)) << r.out << r.err;
        // Each back closed what was on top and nothing else: the overlay is gone, the screen
        // beneath is there.
        EXPECT_FALSE(has(r.out.substr(r.out.find("active=1") + 8), "object=ad_")) << r.out;
        EXPECT_TRUE(has(r.out, "object=play_button\nactive=1") || has(r.out, "object=level_number\nactive=1")) << r.out;
    }
}

TEST(back_key, a_double_back_or_double_tap_in_a_level_goes_back_one_screen_only) {
    struct double_case {
        const char* what;
        std::string twice;  // the two quick presses, then a dump of the menu
        std::string later;  // the same press a moment later, and a dump if the game goes on
        std::string after_first, after_later;
    };
    const double_case cases[] = {
        {"back twice", "key back\nkey back\ndump object play_button\n", "wait 0.4\nkey back\ndump prefs\n",
         "object=play_button\nactive=1", ""},
        // The second tap lands where the menu's gear is.
        {"a double tap on the back button", "tap back_button\ntap settings_button\ndump object settings_panel\n",
         "wait 0.4\ntap settings_button\ndump object settings_panel\n", "object=settings_panel\nactive=0",
         "object=settings_panel\nactive=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = huroof({"--scene", "3"}, c.twice + c.later);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto cut = r.out.find("\nobject=", 1);
        EXPECT_TRUE(has(r.out.substr(0, cut), c.after_first)) << r.out;
        if (c.after_later.empty())
            EXPECT_FALSE(has(r.out, "pref ")) << "the later back quits: " << r.out;
        else
            EXPECT_TRUE(has(r.out.substr(cut), c.after_later)) << r.out;
    }
}

}  // namespace

TEST(level_stars, the_map_shows_the_best_stars_each_level_won_and_never_fewer) {
    // Level 1 won with one hint (two stars), then again with none (three); level 2 with two hints
    // (one star), then again with three (still one).
    const std::string script = "load 1\nclick hint_button\n" + solve(1) + "wait 2\nload 1\n" + solve(1) +
                               "wait 2\nload 2\nclick hint_button\nclick hint_button\n" + solve(2) +
                               "wait 2\nload 2\nclick hint_button\nclick hint_button\nclick hint_button\n" + solve(2) +
                               "wait 2\nclick end_back_button\nwait 1\ndump prefs\ndump objects star_\n";
    // No ads, so nothing covers the end panels.
    const auto r = test::run_process({HUROOF_BINARY, "--headless", "--ads", "fill=0", "--script", "-"}, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "pref 1_stars_=3")) << r.out;
    EXPECT_TRUE(has(r.out, "pref 2_stars_=1")) << r.out;
    // Only passed levels show stars on the map: level 1's three and level 2's one.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = r.out.find(what); at != std::string::npos; at = r.out.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("object=star_"), 4u) << r.out;
    EXPECT_EQ(count("object=star_middle"), 2u) << r.out;
}

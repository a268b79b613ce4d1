// The ads layer as the game binary wires it: the network behind the manager, driven by a script.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modes/path/level_table.hpp"
#include "support/path_scripts.hpp"
#include "support/process.hpp"

namespace {

// Each dump as it came, in order: the object's name (or "prefs") and its key=value lines.
struct dump {
    std::string name;
    std::map<std::string, std::string> values;
};

std::vector<dump> dumps_of(const std::string& out) {
    std::vector<dump> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("object=", 0) == 0) {
            dumps.push_back({line.substr(7), {}});
            continue;
        }
        if (line.rfind("pref ", 0) == 0) {
            if (dumps.empty() || dumps.back().name != "prefs") dumps.push_back({"prefs", {}});
            line = line.substr(5);
        }
        const auto eq = line.find('=');
        if (!dumps.empty() && eq != std::string::npos) dumps.back().values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return dumps;
}

std::string solve(int level) { return test::path_solution_script(level); }

TEST(ads_flow, banner_video_reward_and_the_interstitial_between_levels) {
    const std::string script =
        "log off\n"
        "wait 5.5\n"  // past the splash
        "dump object ad_banner\n"
        "click watch_button\n"
        "dump object ad_video\n"
        "wait 5.2\n"
        "dump object ad_video_countdown\n"
        "click ad_video_close\n"
        "wait 0.5\n"  // a player's next tap comes after the close's guard
        "frames 2\n"
        "dump prefs\n"
        "load game1\n" +
        solve(1) +
        "wait 1.6\n"  // the solved board shows first
        "dump object ad_interstitial\n"
        "click ad_interstitial_close\n"
        "wait 0.5\n"
        "load game2\n" +
        solve(2) +
        "frames 2\n"
        "dump object end_panel\n"
        "dump prefs\n";
    const auto r =
        test::run_process({HUROOF_BINARY, "--headless", "--ads", "latency=0.2,fill=1", "--script", "-"}, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = dumps_of(r.out);
    ASSERT_EQ(d.size(), 7u) << r.out;

    EXPECT_EQ(d[0].name, "ad_banner");
    EXPECT_EQ(d[0].values.at("active"), "1");
    EXPECT_EQ(d[0].values.at("rect"), "540,1845,960,150");  // bottom edge, 320 x 50 at 3 units a dp
    EXPECT_EQ(d[1].name, "ad_video");
    EXPECT_EQ(d[2].values.at("text"), "Reward earned");
    const int start = 50;  // a fresh install's balance
    EXPECT_EQ(d[3].values.at("coins"), std::to_string(start + 10));
    // Level 1's end shows the interstitial loaded at launch; level 2's end only asks for the next.
    EXPECT_EQ(d[4].name, "ad_interstitial");
    EXPECT_EQ(d[4].values.at("active"), "1");
    EXPECT_EQ(d[5].values.at("active"), "1");
    EXPECT_EQ(d[6].values.at("LevelsUnlocked"), "2");
    EXPECT_EQ(d[6].values.at("coins"), std::to_string(start + 10));
}

TEST(ads_flow, a_bad_ads_flag_stops_before_the_game_with_the_reason) {
    struct flag_case {
        const char* value;
        const char* message;
    };
    for (const flag_case c : {flag_case{"fill=2", "--ads: fill: must be a fraction from 0 to 1"},
                              flag_case{"latency=soon", "--ads: latency: expected a number, got 'soon'"},
                              flag_case{"speed=1", "--ads: unknown setting 'speed' (latency, fill, video)"}}) {
        SCOPED_TRACE(c.value);
        const auto r = test::run_process({HUROOF_BINARY, "--headless", "--ads", c.value});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace

// Plays every ordered-word level through the real binary and its automation script with a fixed
// seed, in two runs that share one preference file, and follows the unlock progress and the
// coins. The deal each level should get is worked out here from the same seed: a binary that
// dealt otherwise would never see its words traced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/random.hpp"
#include "engine/sqlite_preferences.hpp"
#include "modes/ordered_word/block_generator.hpp"
#include "modes/ordered_word/content.hpp"
#include "shell/scene_list.hpp"
#include "support/mode_runs.hpp"
#include "support/process.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;
using namespace modes::ordered_word;

constexpr std::uint64_t seed = 20261224;

std::vector<std::string> slot_paths(std::uint64_t game_seed, int level) {
    engine::random_source game(game_seed);
    auto stream = deal_stream(game, level);
    std::vector<std::string> out;
    for (const auto& d : deal_level(ordered_word_levels().level(level), draw_from(stream))) out.push_back(d.slot_path);
    return out;
}

using test::level_plan;

int first_scene() { return shell::first_scene_of("ordered_word"); }

std::string script_for(const std::vector<level_plan>& plan) {
    return test::level_script(first_scene(), plan, "help_btn", [](std::ostream& script, int level) {
        for (const auto& path : slot_paths(seed, level))
            script << "trace " << test::trace_names(path) << "\n"
                   << "wait 3.2\n";  // the tiles fly; the next block comes three seconds on
    });
}

TEST(ordered_word_end_to_end, all_20_levels_unlock_one_by_one_across_a_restart) {
    ASSERT_GT(first_scene(), 0);
    const test::progress_file store("huroof-ow-e2e", first_scene());
    const test::planned_run runs[] = {
        // Two hints in level 1, one in level 4.
        {{{1, 2}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}},
         {30, 30, 30, 20, 20, 20, 20, 20, 20, 20}},
        // After the restart: three presses in level 11, but the balance reaches 0 after two.
        {{{11, 3}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 1}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& r : runs)
        test::expect_passed(test::play(store, script_for(r.plan), {"--seed", std::to_string(seed)}), first_scene(),
                            test::levels_of(r.plan), r.coins_after);
}

TEST(ordered_word_end_to_end, a_run_without_a_seed_logs_one_that_replays_its_deal) {
    const std::string script = "load game" + std::to_string(first_scene() + 19) +
                               "\nlog off\ndump object 1\ndump object 2\ndump object 3\ndump object 4\ndump object 5\n";
    const auto first =
        test::run_process({HUROOF_BINARY, "--headless", "--verbose", "--ads", "fill=0", "--script", "-"}, script);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string lead = "random seed ";
    const auto at = first.err.find(lead);
    ASSERT_NE(at, std::string::npos) << first.err;
    const auto digits = first.err.find_first_not_of("0123456789", at + lead.size());
    const std::string logged = first.err.substr(at + lead.size(), digits - at - lead.size());
    ASSERT_FALSE(logged.empty()) << first.err;
    EXPECT_EQ(first.err.substr(digits, 22 + logged.size()), " (replay with --seed " + logged + ")");
    const auto replay =
        test::run_process({HUROOF_BINARY, "--headless", "--ads", "fill=0", "--seed", logged, "--script", "-"}, script);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, first.out) << "the first block of level 20 is dealt alike";
    EXPECT_EQ(replay.err.find("random seed"), std::string::npos) << "a given seed is not logged again";
    // And the deal is the one the seed gives.
    const auto first_path = slot_paths(std::stoull(logged), 20).front();
    const auto& letters = ordered_word_levels().level(20).words.front().letters;
    const auto slots = core::split_path(first_path);
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_NE(first.out.find("object=" + slots[i] + "\nactive=1\n"), std::string::npos) << slots[i];
    std::string expected;
    for (std::size_t i = 0; i < slots.size(); ++i) expected += slots[i] + "=" + letters[i] + " ";
    std::string seen;
    std::istringstream in(first.out);
    std::string name;
    std::map<std::string, std::string> text_of;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("object=", 0) == 0) name = line.substr(7);
        if (line.rfind("text=", 0) == 0) text_of[name] = line.substr(5);
    }
    for (const auto& s : slots) seen += s + "=" + text_of[s] + " ";
    EXPECT_EQ(seen, expected);
}

TEST(ordered_word_end_to_end, a_broken_level_file_is_refused_with_a_message_naming_it_and_the_game_plays_on) {
    const fs::path dir = fs::temp_directory_path() / ("huroof-ow-broken-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets" / "levels");
    const fs::path binary = dir / "huroof";
    fs::copy_file(HUROOF_BINARY, binary, fs::copy_options::overwrite_existing);
    const fs::path file = dir / "assets" / "levels" / "ordered_word.json";
    std::ofstream(file) << R"({"levels": [{"level": 1, "theme": "x", "words": [], "tiles": []}]})";
    const auto r = test::run_process({binary.string(), "--headless", "--script", "-"},
                                     "load game" + std::to_string(first_scene()) + "\n");
    EXPECT_EQ(r.status, 0) << "the other modes still play";
    EXPECT_NE(r.err.find(file.string() + ": level 1: field 'words': is empty"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

}  // namespace

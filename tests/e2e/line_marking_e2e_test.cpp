// Plays every line-marking level through the real binary and its automation script, with a
// finger's continuous drags, in two runs that share one preference file, and follows the unlock
// progress and the coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/word_path.hpp"
#include "modes/line_marking/level_table.hpp"
#include "modes/line_marking/line_marking_scene.hpp"
#include "shell/scene_list.hpp"
#include "support/mode_runs.hpp"

namespace {

namespace fs = std::filesystem;
namespace lm = modes::line_marking;

using test::level_plan;

std::string point(engine::vec2 p) {
    std::ostringstream stream;
    stream << p.x << " " << p.y;
    return stream.str();
}

// A finger on the word's first tile, sliding in steps of about 3 canvas units along each
// straight run of the word (level 3's words bend), lifted on its last tile.
std::string drag_word(int level, std::string_view path) {
    std::vector<engine::vec2> at;
    for (const auto& cell : core::split_path(path)) at.push_back(lm::tile_centre(level, std::stoi(cell)));
    auto steps = [](engine::vec2 a, engine::vec2 b) { return std::max(1, int(std::ceil(engine::length(b - a) / 3))); };
    std::ostringstream stream;
    const bool straight = at.size() == 2 || level != 3;
    if (straight) {
        stream << "drag " << point(at.front()) << " " << point(at.back()) << " " << steps(at.front(), at.back())
               << "\n";
        return stream.str();
    }
    stream << "press " << point(at.front()) << "\n";
    for (std::size_t i = 1; i < at.size(); ++i) {
        const int n = steps(at[i - 1], at[i]);
        for (int k = 1; k <= n; ++k)
            stream << "move " << point(at[i - 1] + (at[i] - at[i - 1]) * (float(k) / float(n))) << "\n";
    }
    stream << "release\n";
    return stream.str();
}

std::string script_for(int first_scene, const std::vector<level_plan>& plan) {
    return test::level_script(first_scene, plan, "hint_button", [](std::ostream& script, int level) {
        for (auto word : lm::level_words(level)) script << drag_word(level, word);
    });
}

TEST(line_marking_end_to_end, all_28_levels_unlock_one_by_one_across_a_restart) {
    const int first = shell::first_scene_of("line_marking");
    ASSERT_GT(first, 0);
    const test::progress_file store("huroof-line-marking-e2e", first);
    std::vector<test::planned_run> runs(2);
    for (int level = 1; level <= lm::level_count; ++level) runs[level <= 14 ? 0 : 1].plan.push_back({level, 0});
    // 50 - 2 hints in level 1, - 1 in level 5; after the restart three presses in level 16, but
    // the balance reaches 0 after two, and level 28's press finds none.
    runs[0].plan[0].hints = 2;
    runs[0].plan[4].hints = 1;
    runs[1].plan[1].hints = 3;
    runs[1].plan[13].hints = 1;
    runs[0].coins_after = {30, 30, 30, 30, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
    runs[1].coins_after = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    for (const auto& r : runs)
        test::expect_passed(test::play(store, script_for(first, r.plan)), first, test::levels_of(r.plan),
                            r.coins_after);
}

}  // namespace

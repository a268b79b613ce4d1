// Plays every letter-placement level through the real binary and its automation script, in two
// runs that share one preference file, as a player who has passed every earlier level: each right
// word must move the unlock progress on to the level's own scene index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/level_frame.hpp"
#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "engine/ui.hpp"
#include "modes/letter_placement/content.hpp"
#include "modes/letter_placement/placement_scene.hpp"
#include "shell/scene_list.hpp"
#include "support/mode_runs.hpp"
#include "support/process.hpp"
#include "support/progress_file.hpp"
#include "support/script_reports.hpp"

namespace {

namespace fs = std::filesystem;
using modes::letter_placement::level_content;

// How a level is opened and played, besides placing the answer's tiles.
struct level_plan {
    int level;
    enum { by_load, by_next, already_open } open = by_load;
    const char* hint = nullptr;  // "letter_hint_button" or "word_hint_button", clicked first
    bool wrong_first = false;    // fill the slots with a decoy first, then send it back
    bool slip_off = false;       // a finger pressed on a tile slides off before it lifts
    bool open_clues = false;     // taps the clue cards, the last one first
};

const modes::letter_placement::placement_content& content() {
    static const auto c = modes::letter_placement::load_placement_content(fs::path(HUROOF_SOURCE_DIR) /
                                                                          "assets/levels/letter_placement.json");
    return c;
}

// The tile for each letter of the answer, in slot order, each tile used once.
std::vector<int> answer_tiles(const level_content& level) {
    std::vector<bool> used(level.tiles.size(), false);
    std::vector<int> out;
    for (const auto& letter : level.answer)
        for (std::size_t t = 0; t < level.tiles.size(); ++t)
            if (!used[t] && level.tiles[t] == letter) {
                used[t] = true;
                out.push_back(int(t));
                break;
            }
    return out;
}

int decoy_tile(const level_content& level) {
    const auto right = answer_tiles(level);
    for (int t = 0; t < int(level.tiles.size()); ++t)
        if (std::find(right.begin(), right.end(), t) == right.end()) return t;
    return -1;
}

std::string script_for(int first_scene, const std::vector<level_plan>& plan) {
    std::ostringstream stream;
    stream << "log off\n";
    for (const auto& p : plan) {
        const auto& l = content().level(p.level);
        if (p.open == level_plan::by_load) stream << "load game" << first_scene + p.level - 1 << "\n";
        if (p.open == level_plan::by_next) stream << "click next_button\nwait 0.4\n";  // past the new board's guard
        if (p.open == level_plan::already_open) stream << "frames 2\n";  // the level starts on its first frame
        if (p.hint) stream << "click " << p.hint << "\n";
        if (p.open_clues)
            for (int k = int(l.clues.size()) - 1; k >= 0; --k) stream << "tap clue" << k << "\n";
        const auto tiles = answer_tiles(l);
        if (p.slip_off) {
            // On the first answer tile, then off the board to the side: no tap, no flight.
            const auto at = modes::letter_placement::tile_position(tiles.front(), int(l.tiles.size())) +
                            engine::canvas_size * 0.5f + core::board_centre;
            stream << "drag " << at.x << " " << at.y << " " << at.x + 300 << " " << at.y + 500 << " 12\n";
        }
        if (p.wrong_first) {
            // All but the last slot right, the last a decoy; back it goes.
            for (std::size_t i = 0; i + 1 < tiles.size(); ++i) stream << "tap tile" << tiles[i] << "\n";
            stream << "tap tile" << decoy_tile(l) << "\nframes 12\n";
            stream << "tap tile" << decoy_tile(l) << "\nframes 12\n";
            stream << "tap tile" << tiles.back() << "\n";
        } else {
            for (int t : tiles) stream << "tap tile" << t << "\n";
        }
        stream << "frames 12\n"
               << "# level " << p.level << "\n"
               << test::level_report_lines;
    }
    stream << "quit\n";
    return stream.str();
}

TEST(letter_placement_end_to_end, all_20_levels_unlock_one_by_one_across_a_restart) {
    const int first = shell::first_scene_of("letter_placement");
    ASSERT_GT(first, 0);
    // Every earlier level passed, 50 coins.
    const test::progress_file store("huroof-placement-e2e", first);
    using p = level_plan;
    struct run {
        std::vector<std::string> flags;
        std::vector<level_plan> plan;
        std::vector<int> coins_after;
    };
    const run runs[] = {
        {{},
         {{1, p::by_load, nullptr, false, false, true},
          {2, p::by_next, "letter_hint_button"},
          {3, p::by_next, nullptr, true},
          {4, p::by_next, nullptr, false, true},
          {5, p::by_load, "word_hint_button"},
          {6, p::by_next},
          {7, p::by_next, nullptr, true, true},
          {8, p::by_next},
          {9, p::by_next},
          {10, p::by_next}},
         {50, 40, 40, 40, 20, 20, 20, 20, 20, 20}},
        // After the restart, started in level 11 by its scene index; the word hint costs more than
        // the 10 coins left.
        {{"--scene", std::to_string(first + 10)},
         {{11, p::already_open, "letter_hint_button"},
          {12, p::by_next, "word_hint_button"},
          {13, p::by_next},
          {14, p::by_load, nullptr, true},
          {15, p::by_next},
          {16, p::by_next, nullptr, false, true},
          {17, p::by_next},
          {18, p::by_next, nullptr, false, false, true},
          {19, p::by_next, nullptr, true},
          {20, p::by_next}},
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const auto& r : runs)
        test::expect_passed(test::play(store, script_for(first, r.plan), r.flags), first, test::levels_of(r.plan),
                            r.coins_after);
}

}  // namespace

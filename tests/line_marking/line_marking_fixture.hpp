#pragma once
// One line-marking level, built headless from the game's own level file and driven through the
// engine's pointer routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/letter_tile.hpp"
#include "core/level_hooks.hpp"
#include "core/word_path.hpp"
#include "engine/ui.hpp"
#include "modes/line_marking/level_controller.hpp"
#include "modes/line_marking/level_table.hpp"
#include "modes/line_marking/line_marking_scene.hpp"
#include "modes/line_marking/mode.hpp"
#include "modes/line_marking/tile_input.hpp"
#include "support/level_fixture.hpp"
#include "support/pointer.hpp"

namespace line_marking_test {

using modes::line_marking::level_controller;
using modes::line_marking::tile_input;

inline const std::string interstitial_line = core::ad_log_line("showInterstitial");

// Scene 0 holds the persistent "ads" object (unless a test leaves it out); scenes 1 to 28 are
// the levels, so a level's scene index is its number.
struct line_marking_level : test::level_fixture {
    line_marking_level() : level_fixture(modes::line_marking::mode) {}

    void open(int level) { open_scene(level); }
    bool live(std::string_view name) { return obj(name).get<tile_input>() != nullptr; }
    // The tint of a tile's first child, which the board colors with the tile.
    engine::ui_color face_tint(std::string_view name) {
        return obj(name).children().front()->require<engine::image>().tint;
    }
    // A mark ("line" + k, "img" + k) shows while its image is switched on.
    bool mark_on(std::string_view name) { return obj(name).require<engine::image>().enabled(); }

    // A finger sliding from tile centre to tile centre in steps of `step` canvas units.
    void drag(std::string_view path, float step = 2) { touch.drag(test::centres(rt, core::split_path(path)), step); }
    void solve(int level, float step = 8) {
        for (auto word : modes::line_marking::level_words(level)) drag(word, step);
    }
    void hint() { click("hint_button"); }
};

}  // namespace line_marking_test

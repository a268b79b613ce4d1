#pragma once
// One tap-to-spell level, built headless from the game's own level file and driven through the
// engine's pointer routing by a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_hooks.hpp"
#include "core/word_path.hpp"
#include "engine/ui.hpp"
#include "modes/tap_to_spell/level_controller.hpp"
#include "modes/tap_to_spell/level_table.hpp"
#include "modes/tap_to_spell/mode.hpp"
#include "modes/tap_to_spell/tap_to_spell_scene.hpp"
#include "modes/tap_to_spell/tile_input.hpp"
#include "support/level_fixture.hpp"

namespace tap_test {

using modes::tap_to_spell::level_controller;
using modes::tap_to_spell::tile_input;

inline const std::string interstitial_line = core::ad_log_line("showInterstitial");

// Scene 0 holds the persistent "ads" object (unless a test leaves it out); scenes 1 to 25 are the
// levels, as in the game.
struct tap_level : test::level_fixture {
    tap_level() : level_fixture(modes::tap_to_spell::mode) {}

    void open(int level) { open_scene(level); }
    bool live(std::string_view name) { return obj(name).get<tile_input>() != nullptr; }
    void tap(std::string_view tile) { touch.tap(centre(tile)); }
    void taps(const std::vector<std::string>& tiles) {
        for (const auto& t : tiles) tap(t);
    }
    void spell(std::string_view path) { taps(core::split_path(path)); }
    void solve(int level) {
        for (auto w : modes::tap_to_spell::level_words(level)) spell(w);
    }
    std::string display() { return modes::tap_to_spell::display_text_of(level_controller_of()).content; }
    level_controller& level_controller_of() { return obj("Canvas").require<level_controller>(); }
    bool interactable(std::string_view name) { return obj(name).require<engine::button>().interactable; }
    std::string letter_text(std::string_view tile) { return core::letter_of(obj(tile)).content; }
    void hint() { click("help_button"); }
    void clear() { click("clear_button"); }
};

}  // namespace tap_test

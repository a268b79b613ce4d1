#pragma once
// One fill-in level, built headless from the game's own level file (which a test may change
// before it opens a level) and driven through the engine's pointer routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/letter_tile.hpp"
#include "core/level_hooks.hpp"
#include "core/trace_colors.hpp"
#include "core/word_path.hpp"
#include "engine/ui.hpp"
#include "modes/fill_in/content.hpp"
#include "modes/fill_in/fill_in_scene.hpp"
#include "modes/fill_in/level_controller.hpp"
#include "modes/fill_in/level_table.hpp"
#include "modes/fill_in/mode.hpp"
#include "modes/fill_in/tile_input.hpp"
#include "support/level_fixture.hpp"
#include "support/pointer.hpp"

namespace fill_in_test {

using modes::fill_in::level_controller;
using modes::fill_in::tile_input;

inline const engine::colorf green{0, 255, 0, 1};
inline const engine::colorf red{255, 0, 0, 1};
inline const engine::colorf white{218, 218, 218, 1};
inline const engine::color32 resting{96, 148, 109, 255};
inline const engine::color32 word_left_tint = core::trace_color(1);  // one word left
inline const engine::color32 no_word_left_tint = core::trace_color(0);
inline const engine::vec2 rest_size{100, 100};
inline const engine::vec2 traced_size{90, 90};

// Scenes 1 to 23 are the levels, as the mode's own numbers.
struct fill_in_level : test::level_fixture {
    fill_in_level() : level_fixture(modes::fill_in::mode) {}
    modes::fill_in::fill_in_content content = modes::fill_in::fill_in_levels();

    std::vector<engine::scene_entry> level_scenes() override {
        std::vector<engine::scene_entry> out;
        for (int n = 1; n <= modes::fill_in::level_count; ++n)
            out.push_back({core::level_scene_name(n),
                           [this, n](engine::scene& scene) { modes::fill_in::build_level_scene(scene, n, content); }});
        return out;
    }

    void open(int level) { open_scene(level); }

    static std::vector<std::string> cells_of(int level) {
        return core::split_path(modes::fill_in::level_word(level)->path);
    }
    static std::vector<std::string> answer_of(int level) {
        return core::split_path(modes::fill_in::level_word(level)->answer);
    }
    // Level `level` starts with exactly these cells of its word blank (for the next open).
    void set_blanks(int level, const std::vector<std::string>& blank) {
        auto& lc = content.levels[std::size_t(level - 1)];
        const auto cells = cells_of(level);
        const auto answer = answer_of(level);
        for (std::size_t p = 0; p < cells.size(); ++p) lc.letter[std::size_t(std::stoi(cells[p]) - 1)] = answer[p];
        for (const auto& cell : blank) lc.letter[std::size_t(std::stoi(cell) - 1)].clear();
    }

    std::string text(std::string_view name) { return core::letter_of(obj(name)).content; }
    // The letters the word's tiles hold, in reading order, joined by "-" ("" for a blank).
    std::string word_letters(int level) {
        std::vector<std::string> letters;
        for (const auto& cell : cells_of(level)) letters.push_back(text(cell));
        return core::join_path(letters);
    }
    bool interactable(std::string_view name) { return obj(name).require<engine::button>().interactable; }
    bool mark_lit(int k) { return obj("img" + std::to_string(k)).require<engine::image>().enabled(); }
    std::string bank_shown() {
        std::vector<std::string> letters;
        for (int k = 1; k <= modes::fill_in::bank_size; ++k) letters.push_back(text(std::to_string(k) + "."));
        return core::join_path(letters);
    }

    // A finger on the first tile, through the centres of the others, lifted on the last.
    void trace(const std::vector<std::string>& cells) {
        touch.press(centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) touch.move(centre(cells[i]));
        touch.release();
    }
    void select(int level) { trace(cells_of(level)); }
    // Taps a button as a finger would: "1." to "10.", "clear" for "10. (1)", "hint" for "10. (2)".
    void press_key(const std::string& key) {
        const std::string name = key == "clear"  ? tile_input::clear_button_name
                                 : key == "hint" ? tile_input::hint_button_name
                                                 : key;
        touch.tap(centre(name));
    }
    void press_keys(const std::vector<std::string>& keys) {
        for (const auto& k : keys) press_key(k);
    }
};

}  // namespace fill_in_test

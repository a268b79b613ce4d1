#include "core/word_input.hpp"

#include "core/colors.hpp"
#include "core/effects.hpp"
#include "core/haptics.hpp"
#include "core/letter_tile.hpp"
#include "core/word_path.hpp"
#include "core/wrong_move.hpp"

namespace core {

void retire_word_tiles(const engine::component& asker, std::string_view word,
                       engine::component* (*input_of)(engine::game_object& tile)) {
    std::vector<engine::game_object*> tiles;
    for (const auto& name : split_path(word)) {
        auto& tile = asker.require(name);
        if (auto* input = input_of(tile)) tile.remove(*input, engine::when::after_event);
        tiles.push_back(&tile);
    }
    pulse_in_turn(tiles, found_pulse);
}

void word_input::start() { mode_.sounds.take_from(*this); }

void word_input::on_pointer_leave(const engine::pointer_event&) { mode_.sounds.stop_move(*this); }

void word_input::retire_tiles(std::string_view word) {
    retire_word_tiles(*this, word,
                      [](engine::game_object& tile) -> engine::component* { return tile.get<word_input>(); });
}

void trace_input::retire_tiles(std::string_view word) {
    retire_word_tiles(*this, word,
                      [](engine::game_object& tile) -> engine::component* { return tile.get<trace_input>(); });
}

void trace_input::judge(std::string_view traced, const engine::pointer_event& e) {
    bool matched = false;
    for (std::size_t k = 0; k < mode_.words.size(); ++k) {
        if (!spells(traced, mode_.words[k])) continue;
        // The word as the level lists it: a trace the other way round finds the same word.
        const word_path word = mode_.words[k];
        mark_found(k);
        retire_tiles(word);
        // Letters a hint bought are red no longer: the word is found.
        for (const auto& cell : mode_.found(word)) letter_of(require(cell)).color = colors::traced_letter;
        matched = true;
    }
    if (matched) {
        feel(*this, buzz::word_found);
        return;
    }
    std::vector<engine::game_object*> tiles;
    for (const auto& name : split_path(traced)) {
        auto& tile = require(name);
        show_resting(tile);
        tiles.push_back(&tile);
    }
    // A press and release on one tile spells nothing yet, and a trace the finger never lifted
    // from (the pointer lost) was not finished: only a traced word is a wrong move.
    if (tiles.size() > 1 && !e.cancelled) show_wrong_move(tiles);
}

}  // namespace core

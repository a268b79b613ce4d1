#include "core/word_input.hpp"

#include "core/colors.hpp"
#include "core/effects.hpp"
#include "core/letter_tile.hpp"
#include "core/trace_strip.hpp"
#include "core/word_path.hpp"
#include "core/wrong_move.hpp"

namespace core {

void word_input::start() { mode_.sounds.take_from(*this); }

void word_input::on_pointer_leave(const engine::pointer_event&) {
    left();
    mode_.sounds.stop_move(*this);
}

void word_input::retire_tiles(std::string_view word) {
    std::vector<engine::game_object*> tiles;
    for (const auto& name : split_path(word)) {
        auto& tile = require(name);
        if (auto* input = tile.get<word_input>()) tile.remove(*input, engine::when::after_event);
        tiles.push_back(&tile);
    }
    pulse_in_turn(tiles, found_pulse);
}

void trace_input::show_trace_word() const {
    std::vector<std::string> letters;
    letters.reserve(trace_.cells().size());
    for (const auto& cell : trace_.cells())
        if (auto* tile = find(cell)) letters.push_back(letter_of(*tile).content);
    show_traced_letters(rt(), letters);
}

void trace_input::on_pointer_enter(const engine::pointer_event&) {
    // A tile already traced joins once; going back onto the one before undoes the last step.
    if (trace_.step_for(object().name()) == trace_step::none) return;
    mode_.sounds.play_move(*this);
    const auto step = trace_.extend(object().name());
    show_trace_word();
    if (step.kind == trace_step::undone) {
        if (auto* tile = find(step.dropped)) show_resting(*tile);
        return;
    }
    show_traced();
}

void trace_input::on_pointer_press(const engine::pointer_event&) {
    if (auto stale = trace_.start(object().name()))
        for (const auto& name : split_path(*stale))
            if (auto* tile = find(name)) show_resting(*tile);
    show_trace_word();
    show_traced();
}

void trace_input::on_pointer_release(const engine::pointer_event& e) {
    // The trace is idle again before anything below can end this handler, so a mark missing from
    // the scene never leaves its path in the next trace.
    const word_path traced = trace_.take();
    show_traced_letters(rt(), {});
    released();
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
    if (matched) return;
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

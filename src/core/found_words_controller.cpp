/*
 * Fills the mode's shared word state at level start, then checks it on every update and hands the
 * finished level to end_level.
 */
#include "core/found_words_controller.hpp"

#include "core/letter_hint.hpp"
#include "core/level_end.hpp"

namespace core {

void found_words_controller::start() {
    start_level(*this, end, [this] {
        loaded_ = true;
        // A number outside the table leaves the previous level's words in place.
        if (level < 1 || level > table_.level_count) return;
        if (table_.hint_order)
            state_.load(table_.words(level), table_.hint_order(level));
        else
            state_.load(table_.words(level));
    });
}

void found_words_controller::update() {
    // words_left outlives a scene, so a zero from the last win must not count before loaded_ is
    // set.
    if (!loaded_ || state_.words_left > 0 || end.done) return;
    end_level(*this, end, {end_panel, state_.sounds.win});
}

void found_words_controller::buy_hint() { buy_letter_hint(*this, state_, hint_price); }

}  // namespace core

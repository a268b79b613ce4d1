#include "modes/path/level_controller.hpp"

#include "core/letter_hint.hpp"
#include "core/level_end.hpp"
#include "modes/path/level_table.hpp"
#include "modes/path/tile_input.hpp"

namespace modes::path {

core::found_words level_controller::state;

void level_controller::reset_class_state() { state.reset(); }

void level_controller::start() {
    core::start_level(*this, end, [this] {
        // A number outside the table leaves the previous level's words in place.
        if (level < 1 || level > level_count) return;
        state.load(level_words(level), level_hint_order(level));
    });
}

void level_controller::update() {
    if (state.words_left > 0 || end.done) return;
    core::end_level(*this, end, {end_panel, tile_input::sounds.win});
}

void level_controller::buy_hint() {
    core::buy_letter_hint(*this, state.words_left, state.hint_order, state.hint_position, hint_price);
}

}  // namespace modes::path

#include "modes/line_marking/level_controller.hpp"

#include "core/letter_hint.hpp"
#include "core/level_end.hpp"
#include "modes/line_marking/level_table.hpp"
#include "modes/line_marking/tile_input.hpp"

namespace modes::line_marking {

std::vector<std::string> level_controller::words;
std::vector<std::string> level_controller::hint_order;
int level_controller::words_left = 0;
int level_controller::hint_position = 0;

void level_controller::reset_class_state() {
    words.clear();
    hint_order.clear();
    words_left = 0;
    hint_position = 0;
}

void level_controller::start() {
    core::start_level(*this, end, [this] {
        // A number outside the table leaves the previous level's words in place.
        if (level < 1 || level > level_count) return;
        const auto paths = level_words(level);
        words.assign(paths.begin(), paths.end());
        hint_order = words;
        words_left = int(words.size());
    });
}

void level_controller::update() {
    if (words_left > 0 || end.done) return;
    core::end_level(*this, end, {end_panel, tile_input::win_sound});
}

void level_controller::buy_hint() { core::buy_letter_hint(*this, words_left, hint_order, hint_position, hint_price); }

}  // namespace modes::line_marking

#include "modes/tap_to_spell/level_controller.hpp"

#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/level_end.hpp"
#include "core/word_path.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/tap_to_spell/level_table.hpp"
#include "modes/tap_to_spell/tile_input.hpp"

namespace modes::tap_to_spell {

core::found_words level_controller::state;

void level_controller::reset_class_state() { state.reset(); }

void level_controller::start() {
    core::start_level(*this, end, [this] {
        loaded_ = true;
        // A number outside the table leaves the previous level's words in place.
        if (level < 1 || level > level_count) return;
        state.load(level_words(level));
    });
}

void level_controller::update() {
    if (!loaded_ || state.words_left > 0 || end.done) return;
    core::end_level(*this, end, {end_panel, tile_input::sounds.win});
}

void level_controller::buy_hint() {
    if (state.words_left <= 0 || state.hint_order.empty()) return;
    if (!core::can_buy(rt(), hint_price, core::price_rule::balance_above_zero)) return;
    const auto tiles = core::split_path(state.hint_order.front());
    if (state.hint_position < int(tiles.size())) {
        const std::string& tile = tiles[std::size_t(state.hint_position)];
        // The tile first: a hint that cannot show its letter costs nothing.
        auto& letter = core::letter_of(require(tile));
        if (!core::buy(*this, hint_price, core::price_rule::balance_above_zero)) return;
        engine::log_info(tile);
        letter.color = core::colors::hinted_letter;
    }
    ++state.hint_position;
}

void level_controller::clear_entry() {
    state.hint_position = 0;
    for (const auto& name : entry_tiles()) require(name).require<engine::image>().tint = cleared_tint;
    display_text_of(*this).content.clear();
    tile_input::entry.clear();
    tile_input::pressed = false;
    require("clear_button").require<engine::button>().interactable = false;
}

}  // namespace modes::tap_to_spell

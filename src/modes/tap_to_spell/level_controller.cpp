#include "modes/tap_to_spell/level_controller.hpp"

#include "core/colors.hpp"
#include "engine/ui.hpp"
#include "modes/tap_to_spell/tile_input.hpp"

namespace modes::tap_to_spell {

void level_controller::start() {
    // An entry left half spelt in the last level of the mode names tiles of this board too.
    tile_input::entry.clear();
    found_words_controller::start();
}

void level_controller::clear_entry() {
    // The tiles are live again, so they look it.
    for (const auto& name : entry_tiles()) require(name).require<engine::image>().tint = core::colors::white;
    display_text_of(*this).content.clear();
    tile_input::entry.clear();
    require("clear_button").require<engine::button>().interactable = false;
}

}  // namespace modes::tap_to_spell

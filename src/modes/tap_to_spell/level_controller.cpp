#include "modes/tap_to_spell/level_controller.hpp"

#include "engine/ui.hpp"
#include "modes/tap_to_spell/tile_input.hpp"

namespace modes::tap_to_spell {

void level_controller::start() {
    // An entry left half spelt in the last level of the mode names tiles of this board too.
    tile_input::entry.clear();
    tile_input::pressed = false;
    found_words_controller::start();
}

void level_controller::clear_entry() {
    for (const auto& name : entry_tiles()) require(name).require<engine::image>().tint = cleared_tint;
    display_text_of(*this).content.clear();
    tile_input::entry.clear();
    tile_input::pressed = false;
    require("clear_button").require<engine::button>().interactable = false;
}

}  // namespace modes::tap_to_spell

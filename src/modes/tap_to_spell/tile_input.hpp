#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_input.hpp"
#include "engine/color.hpp"
#include "engine/ui.hpp"
#include "modes/tap_to_spell/level_controller.hpp"

namespace modes::tap_to_spell {

// The board input, one on every tile of a tap-to-spell level (the shared word input). A tap (press
// and release on the tile; the release comes to the tile where the press began) adds the tile to
// the player's entry, lights it, and shows the entry on the display line "display_text". A tile
// already in the entry ignores further taps, and tiles a pressed finger slides over stay as they
// are: only what is spelt lights. An entry that names a word's tiles in order finds the word: its
// tiles turn red and stop responding. Any other entry simply stays until the clear button empties
// it.
//
// The entry is class-wide: every tile writes the same one; each level starts with it empty.
class tile_input : public core::word_input {
public:
    tile_input() : word_input(level_controller::state) {}

    // Class-wide: the entry as a word path of tapped tile names.
    static std::string entry;
    static constexpr engine::color32 found_tint{255, 0, 0, 255};
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    void on_pointer_press(const engine::pointer_event&) override;
    void on_pointer_release(const engine::pointer_event&) override;

    // Retires a found word's tiles and makes "clear_button" non-interactable.
    void retire_tiles(std::string_view word) override;
    // After a found word: the entry's tiles turn red, and the display line and the entry empty.
    void clear_found_word();

    // The display line for the entry's letters in tap order: the word being spelt, its letters
    // joined in reading order, so the renderer lays the first tapped letter at the right and
    // joins them as the word they make. At most `capacity` letters are shown: a longer entry shows
    // its latest letters after "…", at the right, where the earlier ones would be.
    static std::string display_line(const std::vector<std::string>& letters_in_tap_order, std::size_t capacity);
    // How many letters the display line holds.
    static constexpr std::size_t display_capacity = 14;

private:
    static bool in_entry(std::string_view tile);
    // An entry that no word left starts with shakes, with the display line: a wrong move.
    void show_if_wrong(std::string_view tapped);
};

// The tiles of the entry in tap order; none while it is empty.
std::vector<std::string> entry_tiles();

// The text of the display line "display_text" (on it or among its children), or missing_object.
engine::text& display_text_of(const engine::component& asker);

}  // namespace modes::tap_to_spell

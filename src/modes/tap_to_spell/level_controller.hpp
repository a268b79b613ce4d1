#pragma once
#include "core/found_words.hpp"
#include "core/found_words_controller.hpp"
#include "engine/color.hpp"
#include "modes/tap_to_spell/level_table.hpp"

namespace modes::tap_to_spell {

// The level controller of a tap-to-spell level (the shared found-words controller), with the
// clear of the player's entry. Its state is class-wide and shared with the board input; each
// level starts with an empty entry and no hint bought.
class level_controller : public core::found_words_controller {
public:
    level_controller() : found_words_controller(state, table) {}

    // Class-wide: the level's words, those left, where the next hint starts, and the sounds.
    static inline core::word_mode_state state;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state() { state.reset(); }

    void start() override;
    // Bound to "clear_button": gives the entry's tiles their resting tint and empties the entry and
    // the display line; letters a hint bought stay red.
    void clear_entry();

    static constexpr core::word_table table{level_count, level_words};
};

}  // namespace modes::tap_to_spell

#pragma once
#include "core/found_words.hpp"
#include "core/found_words_controller.hpp"
#include "modes/line_marking/level_table.hpp"

namespace modes::line_marking {

// The level controller of a line-marking level (the shared found-words controller): hints take
// the words in list order. Its state is class-wide and shared with the board input: the hint
// position returns to 0 only when a word is found, so it carries into the next level.
class level_controller : public core::found_words_controller {
public:
    level_controller() : found_words_controller(state, table) {}

    // Class-wide: the level's words, those left, where the next hint starts, and the sounds.
    static inline core::word_mode_state state;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state() { state.reset(); }

    static constexpr core::word_table table{level_count, level_words};
};

}  // namespace modes::line_marking

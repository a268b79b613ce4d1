#pragma once
#include "core/found_words.hpp"
#include "core/found_words_controller.hpp"
#include "modes/path/level_table.hpp"

namespace modes::path {

// The level controller of a path-search level (the shared found-words controller). Its state is
// class-wide and shared with the board input: the hint position returns to 0 only when a word is
// found, so it carries into the next level.
class level_controller : public core::found_words_controller {
public:
    level_controller() : found_words_controller(state, table) {}

    // Class-wide: the level's words, those left, where the next hint starts, and the sounds.
    static inline core::word_mode_state state;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state() { state.reset(); }

    static constexpr core::word_table table{level_count, level_words, level_hint_order};
};

}  // namespace modes::path

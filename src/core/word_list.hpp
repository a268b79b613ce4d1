#pragma once
#include <string>
#include <vector>

#include "engine/game_object.hpp"

namespace core {

// One word's place in the mode panel's word list.
struct word_slot {
    engine::game_object& holder;  // "word_slot", a pill the mode fills (the word, its cover or mark)
    engine::vec2 size;
};

// The mode panel's list of a level's `count` words: `heading` above, then one slot per word in
// list order, the first at the right; up to four words make one row, more make two, and a row
// that is not full stays centred.
std::vector<word_slot> build_word_slots(engine::game_object& panel, int count, const std::string& heading);

// A word's cover over its slot, named `name` (the word marker the board hides when the word is
// found): one dot per letter, at most `max_pitch` apart, centred.
engine::game_object& build_word_cover(engine::game_object& holder, const std::string& name, engine::vec2 slot,
                                      std::size_t letters, float max_pitch);

}  // namespace core

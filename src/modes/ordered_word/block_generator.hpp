#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "modes/ordered_word/content.hpp"

// The deal: each word's letters go onto randomly chosen tiles of its block of five, and the
// order of those tiles becomes the word's slot path ("3-1-5-2" for a word whose first letter lies
// on tile 3), the path the player must trace.
namespace modes::ordered_word {

// Picks one of `choices` free tiles: an index from 0 to choices - 1.
using slot_draw = std::function<int(int choices)>;

struct dealt_word {
    std::array<std::string, block_slots> letter_on;  // by slot, slot 1 at [0]; empty: a tile left out
    std::vector<int> slots;                          // the slot of each letter, in reading order
    std::string slot_path;                           // `slots` in word path form
};

// Deals one word: every letter but the last draws from the slots still free (1 to 5, lowest
// first); the last takes the lowest slot left. A draw outside the choices is held to them, so a
// faulty source can never deal two letters onto one tile.
dealt_word deal_word(std::span<const std::string> letters, const slot_draw& draw);

// Deals every word of a level, in block order, from one draw.
std::vector<dealt_word> deal_level(const level_content& level, const slot_draw& draw);

// The stream a level of this mode deals from: the same game seed and level give the same deal.
engine::random_source deal_stream(const engine::random_source& game, int level);

// A draw from a random source.
slot_draw draw_from(engine::random_source& source);

}  // namespace modes::ordered_word

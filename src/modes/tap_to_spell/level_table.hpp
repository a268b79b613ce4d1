#pragma once
#include <span>
#include <string_view>

// The tap-to-spell levels: each word as a word path over the 20 scattered tiles "1" to "20". A path
// may name any tiles; within a level no tile belongs to two words and no word repeats a tile.
namespace modes::tap_to_spell {

inline constexpr int level_count = 25;
inline constexpr int tile_count = 20;

// The level's word paths in table order (word marker "text" + k belongs to the k-th); empty for a
// number that has no row.
std::span<const std::string_view> level_words(int level);

}  // namespace modes::tap_to_spell

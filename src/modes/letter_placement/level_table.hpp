#pragma once

// The letter-placement levels: how many there are and how much a board holds. Each level's word,
// tiles and clues are content (assets/levels/letter_placement.json).
namespace modes::letter_placement {

inline constexpr int level_count = 20;
inline constexpr int max_slots = 8;   // one row across the board
inline constexpr int max_tiles = 12;  // two rows of six
inline constexpr int max_clues = 5;   // one row across the panel

// Hint prices, in coins.
inline constexpr int letter_hint_price = 10;
inline constexpr int word_hint_price = 20;

}  // namespace modes::letter_placement

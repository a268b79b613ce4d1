#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The path-search levels: the cells of each word, as word paths on the 5 x 7 board whose cells are
// numbered row by row from 1 to 35.
namespace modes::path {

inline constexpr int level_count = 29;
inline constexpr int board_rows = 5;
inline constexpr int board_columns = 7;
inline constexpr int cell_count = board_rows * board_columns;

// The level's word paths in list order; empty for a number that has no row.
std::span<const std::string_view> level_words(int level);

// The order in which hints reveal the words: the list order in every level but 19.
std::vector<std::string> level_hint_order(int level);

}  // namespace modes::path

#pragma once
#include <span>
#include <string_view>

// The line-marking levels: the cells of each word, as word paths on a board of rows of 7 cells.
// Cells "1" to "35" are five rows numbered row after row (the cell below n is n + 7); levels 22,
// 23, 24 and 27 add a top row above cell 1, numbered "36" (above "1") to "42" (above "7").
// Every word runs straight in one of the eight directions, except in level 3, whose words bend
// through horizontal and vertical neighbours.
namespace modes::line_marking {

inline constexpr int level_count = 28;
inline constexpr int board_columns = 7;
inline constexpr int base_rows = 5;
inline constexpr int base_cell_count = base_rows * board_columns;        // "1" to "35"
inline constexpr int top_row_first = base_cell_count + 1;                // "36", above "1"
inline constexpr int full_cell_count = base_cell_count + board_columns;  // with the top row

// The level's word paths in list order; empty for a number that has no row.
std::span<const std::string_view> level_words(int level);

// Whether the level's board has the top row "36" to "42".
bool has_top_row(int level);

}  // namespace modes::line_marking

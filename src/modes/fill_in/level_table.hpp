#pragma once
#include <optional>
#include <string_view>

// The fill-in levels: one word each, on a board of 5 rows of 7 cells numbered row by row from 1,
// so the cell below n is n + 7. A word runs along a row with its numbers falling by one (read from
// the right) or down a column with its numbers rising by seven.
namespace modes::fill_in {

inline constexpr int level_count = 23;
inline constexpr int board_rows = 5;
inline constexpr int board_columns = 7;
inline constexpr int cell_count = board_rows * board_columns;
inline constexpr int bank_size = 10;

struct level_row {
    std::string_view path;    // the word's cells, as a word path
    std::string_view answer;  // its letters in reading order, joined by "-"
    std::string_view bank;    // the ten letters of the letter buttons, joined by "-"
};

// The row of a level, or nothing for a number outside 1 to level_count.
std::optional<level_row> level_word(int level);

}  // namespace modes::fill_in

#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/content_reader.hpp"

namespace core {

// What a level file lays out on a board of numbered cells: each word of "words" letter by letter
// along its word path, and one letter of "filler" (an object from cell number to letter) on each
// cell that no word covers.
struct board_letters {
    std::vector<std::string> words;  // as written, in list order
    std::vector<std::string> cell;   // the letter on each cell, cell 1 at [0]
};

// Reads "words" and "filler" of one level entry for a board of cells 1 to `cell_count`. Fails,
// naming the field, on a word count other than the paths', a word that is not base letters or
// whose length is not its path's, and on a filler cell that is off the board, on a word's path,
// or missing.
board_letters read_board_letters(const content_reader& file, const json& entry, const std::string& level,
                                 std::span<const std::string_view> paths, int cell_count);

// A level of a board whose words lie on numbered cells (path-search, line-marking): its theme, its
// words and the letter on every cell.
struct board_level {
    int level = 0;
    std::string theme;
    std::vector<std::string> words;  // list order, as in the level table
    std::vector<std::string> cell;   // the letter on each cell of the board, "1" at [0]
};

// Reads level `number` of such a board: its "theme", then its letters as read_board_letters does.
board_level read_board_level(const content_reader& file, const json& entry, int number,
                             std::span<const std::string_view> paths, int cell_count);

}  // namespace core

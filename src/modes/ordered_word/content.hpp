#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>
#include "core/level_list.hpp"

// The ordered-word level content. Each level is a short crossword: its words, in the order the
// player meets them, each with the board cells its letters fly into, and the tilt at which each
// of a block's five tiles rests before it flies.
//
// Board cells are numbered row by row from the top right, seven to a row, so a word across reads
// from the right with rising numbers and a word down adds 7 a letter.
namespace modes::ordered_word {

inline constexpr int level_count = 20;
inline constexpr int block_slots = 5;  // tiles in a word block: no word is longer
inline constexpr int board_columns = 7;
inline constexpr int board_rows = 7;
inline constexpr int board_cells = board_columns * board_rows;

// How a tile turns upright on its way to the board: down to 0 degrees, up to 360, or not at all.
enum class turn_direction { down, up, none };

struct tile_turn {
    float angle = 0;  // degrees, from 0 up to (not including) 360
    turn_direction turn = turn_direction::none;
};

struct word_content {
    std::string word;                  // in reading order
    std::vector<std::string> letters;  // one tile each
    std::vector<int> cells;            // the board cell of each letter
};

struct level_content {
    int level = 0;
    std::string theme;
    std::vector<word_content> words;             // block order
    std::array<tile_turn, block_slots> tiles{};  // by slot, slot 1 at [0]
};

using ordered_word_content = core::level_list<level_content>;

// Reads and checks a level file. Anything that could not be dealt or flown (no words, a word
// longer than a block, a repeated letter that would make two tracings of one word, cells that do
// not match the letters, two words that put different letters in one cell, a turn that never
// brings its tile upright) throws one engine::content_error naming the file, the level and the
// field.
ordered_word_content load_ordered_word_content(const std::filesystem::path& file);

// The game's own file (assets/levels/ordered_word.json), read once per process.
const ordered_word_content& ordered_word_levels();

// An angle in degrees brought into [0, 360).
float normalised_angle(double degrees);

}  // namespace modes::ordered_word

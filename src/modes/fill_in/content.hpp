#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>
#include "core/level_list.hpp"

#include "modes/fill_in/level_table.hpp"

// The fill-in level content: what each level lays out on its board. The word, its answer and its
// letter bank are code (level_table); the file gives each level its clue, the cells of the word
// that start blank and the filler letters of every other cell.
namespace modes::fill_in {

struct level_content {
    int level = 0;
    std::string clue;
    std::vector<int> blank;                      // cells of the word that start empty, as listed
    std::array<std::string, cell_count> letter;  // what each cell shows at the start, "1" at [0]; "" when blank
};

using fill_in_content = core::level_list<level_content>;

// Reads and checks a level file. Any problem (unreadable file, bad JSON, a missing level or field,
// a field of the wrong type, a blank cell off the word or listed twice, a word with no blank
// cell, a filler cell on the word, missing or out of the board, a letter that is not one Arabic
// base letter) throws one engine::content_error that names the file, the level and the field.
fill_in_content load_fill_in_content(const std::filesystem::path& file);

// The game's own file (assets/levels/fill_in.json), read once per process.
const fill_in_content& fill_in_levels();

}  // namespace modes::fill_in

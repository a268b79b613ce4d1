#pragma once
#include <string>
#include <vector>

namespace modes::fill_in {

// The word the player selected by tracing it in this level, and how far filling it has got. A
// level starts with none: the letter buttons, the clear and the hint wait for a selection.
struct selected_word {
    std::vector<std::string> cells;   // tile names in reading order
    std::vector<std::string> answer;  // the letter each cell must hold
    std::vector<std::string> bank;    // the letters of the ten letter buttons, in button order
    // Where the next letter entry or hint starts looking for a blank tile: 0 to the number of
    // cells, never past the end of the word.
    int fill_position = 0;

    bool none() const { return cells.empty(); }
    int length() const { return int(cells.size()); }
};

}  // namespace modes::fill_in

#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "core/level_list.hpp"

// The letter-placement level content: the hidden word, the slots it goes into, the tiles the
// player moves and the clues revealed one by one.
namespace modes::letter_placement {

struct level_content {
    int level = 0;
    std::string theme;
    std::vector<std::string> answer;      // one base letter per slot, slot 0 (the rightmost) first
    int slots = 0;                        // at least one per letter of the answer
    std::vector<std::string> tiles;       // one base letter per tile, in board order from the right
    std::vector<std::string> clues;       // in reveal order
    std::vector<std::string> clue_kinds;  // what each clue tells ("لون", "مكان"), one per clue
};

using placement_content = core::level_list<level_content>;

// Reads and checks a level file. Anything a level cannot be played with throws one
// engine::content_error naming the file, the level and the field: an empty answer or one that is
// not base letters, fewer slots than letters or more than the board holds, tiles that cannot spell
// the answer, clue lists of different lengths, or too many tiles or clues for the board.
placement_content load_placement_content(const std::filesystem::path& file);

// The game's own file, read once per process.
const placement_content& placement_levels();

}  // namespace modes::letter_placement

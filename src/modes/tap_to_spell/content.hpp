#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>
#include "core/level_list.hpp"

#include "engine/math.hpp"
#include "modes/tap_to_spell/level_table.hpp"

// The tap-to-spell level content: what each level lays out. The word paths are code (level_table);
// the file gives each level its theme, its words in table order, the filler letters of the tiles
// that belong to no word, and where each of the 20 tiles sits on the board.
namespace modes::tap_to_spell {

// Tiles are this big on the board; the file's positions keep them apart and inside the board.
inline constexpr float tile_side = 120;
inline constexpr float tile_gap = 12;                // at least this much between two tiles
inline constexpr engine::vec2 board_half{440, 330};  // tile centres stay within this of the centre
// The board's back: wide enough that a tile at the edge of board_half lies wholly on its face,
// inside the panel's shadow margin, with a little room to spare.
inline constexpr engine::vec2 board_back_size{1060, 840};

struct level_content {
    int level = 0;
    std::string theme;
    std::vector<std::string> words;                 // table order
    std::array<std::string, tile_count> letter;     // tile "1" at [0]
    std::array<engine::vec2, tile_count> position;  // relative to the board's centre, y down
};

using tap_to_spell_content = core::level_list<level_content>;

// Reads and checks a level file. Any problem (unreadable file, bad JSON, a missing level or field,
// a field of the wrong type, a word whose length differs from its path, a letter that is not an
// Arabic base letter, a missing or extra filler tile, a position off the board or a tile over
// another) throws one engine::content_error that names the file, the level and the field.
tap_to_spell_content load_tap_to_spell_content(const std::filesystem::path& file);

// The game's own file (assets/levels/tap_to_spell.json), read once per process.
const tap_to_spell_content& tap_to_spell_levels();

}  // namespace modes::tap_to_spell

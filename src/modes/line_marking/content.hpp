#pragma once
#include <filesystem>

#include "core/board_letters.hpp"
#include "core/level_list.hpp"
#include "modes/line_marking/level_table.hpp"

// The line-marking level content: what each level lays out on its board. The word paths are code
// (level_table); the file gives each level its theme, the words in list order and the filler
// letters of the cells that belong to no word.
namespace modes::line_marking {

using level_content = core::board_level;
using line_marking_content = core::level_list<level_content>;

// Reads and checks a level file. Any problem (unreadable file, bad JSON, a missing level or field,
// a field of the wrong type, a word whose length differs from its path, a letter that is not an
// Arabic base letter, a missing or extra filler cell) throws one engine::content_error that names
// the file, the level and the field.
line_marking_content load_line_marking_content(const std::filesystem::path& file);

// The game's own file (assets/levels/line_marking.json), read once per process.
const line_marking_content& line_marking_levels();

}  // namespace modes::line_marking

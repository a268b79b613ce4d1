#pragma once
#include <filesystem>

#include "core/board_letters.hpp"
#include "core/level_list.hpp"
#include "modes/path/level_table.hpp"

// The path-search level content: what each level lays out on its board. The word paths are code
// (level_table); the file gives each level its theme, the words in list order and the filler
// letters of the cells that belong to no word.
namespace modes::path {

using level_content = core::board_level;
using path_content = core::level_list<level_content>;

// Reads and checks a level file. Any problem (unreadable file, bad JSON, a missing level or field,
// a field of the wrong type, a word whose length differs from its path, a letter that is not an
// Arabic base letter, a missing or extra filler cell) throws one engine::content_error that names
// the file, the level and the field.
path_content load_path_content(const std::filesystem::path& file);

// The game's own file (assets/levels/path.json), read once per process.
const path_content& path_levels();

}  // namespace modes::path

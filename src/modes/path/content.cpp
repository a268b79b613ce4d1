#include "modes/path/content.hpp"

#include <algorithm>

#include "core/assets.hpp"
#include "core/board_letters.hpp"
#include "core/content_reader.hpp"

namespace modes::path {
namespace {

level_content read_level(const core::content_reader& file, const core::json& entry, int n) {
    const std::string name = std::to_string(n);
    level_content out;
    out.level = n;
    out.theme = file.text(entry, name, "theme");
    auto letters = core::read_board_letters(file, entry, name, level_words(n), cell_count);
    out.words = std::move(letters.words);
    std::move(letters.cell.begin(), letters.cell.end(), out.cell.begin());
    return out;
}

}  // namespace

path_content load_path_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(file, level_count, read_level);
}

const path_content& path_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const path_content content = load_path_content(core::assets_root() / "levels" / "path.json");
    return content;
}

}  // namespace modes::path

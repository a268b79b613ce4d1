#include "modes/path/content.hpp"

#include "core/assets.hpp"
#include "core/board_letters.hpp"
#include "core/content_reader.hpp"

namespace modes::path {

path_content load_path_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(
        file, level_count, [](const core::content_reader& reader, const core::json& entry, int level) {
            return core::read_board_level(reader, entry, level, level_words(level), cell_count);
        });
}

const path_content& path_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const path_content content = load_path_content(core::assets_root() / "levels" / "path.json");
    return content;
}

}  // namespace modes::path

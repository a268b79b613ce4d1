#include "modes/line_marking/content.hpp"

#include "core/assets.hpp"
#include "core/board_letters.hpp"
#include "core/content_reader.hpp"

namespace modes::line_marking {

line_marking_content load_line_marking_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(
        file, level_count, [](const core::content_reader& reader, const core::json& entry, int level) {
            return core::read_board_level(reader, entry, level, level_words(level),
                                          has_top_row(level) ? full_cell_count : base_cell_count);
        });
}

const line_marking_content& line_marking_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const line_marking_content content =
        load_line_marking_content(core::assets_root() / "levels" / "line_marking.json");
    return content;
}

}  // namespace modes::line_marking

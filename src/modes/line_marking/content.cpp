#include "modes/line_marking/content.hpp"

#include "core/assets.hpp"
#include "core/board_letters.hpp"
#include "core/content_reader.hpp"

namespace modes::line_marking {
namespace {

level_content read_level(const core::content_reader& file, const core::json& entry, int n) {
    const std::string name = std::to_string(n);
    level_content out;
    out.level = n;
    out.theme = file.text(entry, name, "theme");
    auto letters =
        core::read_board_letters(file, entry, name, level_words(n), has_top_row(n) ? full_cell_count : base_cell_count);
    out.words = std::move(letters.words);
    out.cell = std::move(letters.cell);
    return out;
}

}  // namespace

line_marking_content load_line_marking_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(file, level_count, read_level);
}

const line_marking_content& line_marking_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const line_marking_content content =
        load_line_marking_content(core::assets_root() / "levels" / "line_marking.json");
    return content;
}

}  // namespace modes::line_marking

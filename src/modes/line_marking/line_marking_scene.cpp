#include "modes/line_marking/line_marking_scene.hpp"

#include <cmath>

#include "core/colors.hpp"
#include "core/found_words_controller.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/level_sound.hpp"
#include "core/word_list.hpp"
#include "core/word_path.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/line_marking/level_controller.hpp"
#include "modes/line_marking/tile_input.hpp"

namespace modes::line_marking {
namespace {

using engine::game_object;
using engine::vec2;
namespace colors = core::colors;
using engine::build::picture;

constexpr float tile_size = 100;
constexpr float line_width = 78;                                // across a capsule, in board units
constexpr engine::color32 line_color{255, 244, 214, 96};        // a light, see-through highlighter
constexpr engine::color32 found_mark_color{40, 120, 108, 255};  // deep teal under a found word

// Keeps the images of its object's children switched on exactly while the object's own image
// is: a bending word's line mark is one capsule per straight run, switched on as one.
class line_runs : public engine::component {
public:
    void update() override {
        const bool on = object().require<engine::image>().enabled();
        for (const auto& run : object().children())
            if (auto* img = run->get<engine::image>()) img->set_enabled(on);
    }
    std::string_view type_name() const override { return "line_runs"; }
};

// The straight runs of a path: each a pair of cells, first and last, joined through neighbours
// in one direction. A straight word is one run; level 3's words bend into two or more.
std::vector<std::pair<int, int>> runs_of(const core::board_grid& grid, std::string_view path) {
    std::vector<int> cells;
    for (const auto& name : core::split_path(path)) cells.push_back(std::stoi(name));
    std::vector<std::pair<int, int>> runs;
    auto step = [&](std::size_t i) {
        const auto a = *grid.place_of(cells[i - 1]), b = *grid.place_of(cells[i]);
        return std::pair{b.row - a.row, b.column - a.column};
    };
    std::size_t first = 0;
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (i + 1 == cells.size() || step(i + 1) != step(i)) {
            runs.emplace_back(cells[first], cells[i]);
            first = i;
        }
    if (runs.empty()) runs.emplace_back(cells.front(), cells.front());
    return runs;
}

// A capsule over the cells from `from` to `to` (centres on the board), as an image on `o`, placed
// in the space of `o`'s parent: the board for a word's line mark, the mark itself for the further
// runs of a bending word.
void place_capsule(game_object& mark, vec2 from, vec2 to, vec2 parent_at, float parent_turn) {
    const vec2 span = to - from;
    mark.transform().size = {engine::length(span) + line_width, line_width};
    mark.transform().position = engine::rotate((from + to) * 0.5f - parent_at, -parent_turn);
    mark.transform().rotation = std::atan2(span.y, span.x) * 180.f / 3.14159265f - parent_turn;
    auto& img = mark.add<engine::image>("bar", line_color);
    img.raycast_target = false;
    img.set_enabled(false);
}

void build_line_marks(game_object& board, const core::board_grid& grid, int level) {
    const auto paths = level_words(level);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const auto runs = runs_of(grid, paths[k]);
        auto& line = board.create_child("line" + std::to_string(k + 1));
        place_capsule(line, grid.position(runs.front().first), grid.position(runs.front().second), {}, 0);
        for (std::size_t r = 1; r < runs.size(); ++r)
            place_capsule(line.create_child("run"), grid.position(runs[r].first), grid.position(runs[r].second),
                          line.transform().position, line.transform().rotation);
        if (runs.size() > 1) line.add<line_runs>();
    }
}

// The board fills the width of the canvas; a sixth row makes it a little smaller to fit.
float board_scale(const core::board_grid& grid) { return grid.total_rows() > base_rows ? 1.18f : 1.3f; }

void build_board(game_object& board, const core::board_grid& grid, const level_content& level) {
    const float scale = board_scale(grid);
    board.transform().scale = {scale, scale};
    picture(board, "board_back", {0, 0}, grid.extent(tile_size) + vec2{28, 28}, "panel", colors::board_back);
    for (int cell = 1; cell <= grid.cell_count(); ++cell)
        picture(board, "slot", grid.position(cell), {tile_size, tile_size}, "tile", colors::board_slot);
    core::tile_style style = core::default_tile_style();
    style.tinted_face = true;
    for (int cell = 1; cell <= grid.cell_count(); ++cell)
        core::build_letter_tile(board, std::to_string(cell), grid.position(cell), level.cell[std::size_t(cell - 1)],
                                style)
            .add<tile_input>();
}

// The words to find, in list order from the right, each over its found mark "img" + k.
void build_word_list(game_object& panel, const level_content& level) {
    const auto slots = core::build_word_slots(panel, int(level.words.size()), "ابحث عن الكلمات");
    const float font = slots.size() > 8 ? 44.f : 52.f;  // ten words sit five to a row
    for (std::size_t k = 0; k < slots.size(); ++k) {
        auto& [holder, slot] = slots[k];
        // The found mark lies under the word, so a found word still reads.
        picture(holder, "img" + std::to_string(k + 1), {0, 0}, slot - vec2{8, 8}, "bar", found_mark_color)
            .require<engine::image>()
            .set_enabled(false);
        engine::build::label(holder, "word", {0, 0}, slot - vec2{20, 10}, level.words[k], font, colors::gold);
    }
}

}  // namespace

core::board_grid board_of(int level) {
    return {base_rows, board_columns, core::first_corner::top_left, 108, has_top_row(level) ? 1 : 0};
}

vec2 tile_centre(int level, int cell) {
    const core::board_grid grid = board_of(level);
    return engine::canvas_size * 0.5f + core::board_centre + grid.position(cell) * board_scale(grid);
}

void build_level_scene(engine::scene& scene, int level, const line_marking_content& content) {
    const level_content& lc = content.level(level);
    const core::level_frame frame = core::build_level_frame(scene, {lc.theme});
    core::add_found_words_controller<level_controller>(frame, level);

    const core::board_grid grid = board_of(level);
    build_board(frame.board, grid, lc);
    build_line_marks(frame.board, grid, level);
    build_word_list(frame.panel, lc);
}

}  // namespace modes::line_marking

#include "modes/path/path_scene.hpp"

#include "core/board_grid.hpp"
#include "core/colors.hpp"
#include "core/found_words_controller.hpp"
#include "core/letter_tile.hpp"
#include "core/letters.hpp"
#include "core/level_frame.hpp"
#include "core/level_sound.hpp"
#include "core/word_list.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/tile_input.hpp"

namespace modes::path {
namespace {

using engine::game_object;
using engine::vec2;
namespace colors = core::colors;

constexpr float board_scale = 1.3f;  // so the board fills the width of the canvas

// Cell 1 at the top right: rows read from the right.
const core::board_grid grid{board_rows, board_columns, core::first_corner::top_right, 108};

// Decoration is drawn, never hit: pictures without `hit`.
using engine::build::picture;

void build_board(game_object& board, const level_content& level) {
    board.transform().scale = {board_scale, board_scale};
    picture(board, "board_back", {0, 0}, grid.extent(100) + vec2{28, 28}, "panel", colors::board_back);
    for (int cell = 1; cell <= cell_count; ++cell)
        picture(board, "slot", cell_position(cell), {100, 100}, "tile", colors::board_slot);
    for (int cell = 1; cell <= cell_count; ++cell)
        core::build_letter_tile(board, std::to_string(cell), cell_position(cell), level.cell[std::size_t(cell - 1)])
            .add<tile_input>();
}

// The words in list order, the first at the right. Each slot holds the word under its
// cover "text" + k, which shows one dot per letter until the word is found.
void build_word_list(game_object& panel, const level_content& level) {
    const auto slots = core::build_word_slots(panel, int(level.words.size()), "الكلمات المخفية");
    for (std::size_t k = 0; k < slots.size(); ++k) {
        auto& [holder, slot] = slots[k];
        auto& word = holder.create_child("word");
        word.transform().size = slot - vec2{20, 10};
        word.add<engine::text>(level.words[k], 52, colors::gold);

        core::build_word_cover(holder, "text" + std::to_string(k + 1), slot,
                               core::split_path(level_words(level.level)[k]).size(), 24);
    }
}

}  // namespace

vec2 cell_position(int cell) { return grid.position(cell); }

void build_level_scene(engine::scene& scene, int level, const path_content& content) {
    const level_content& lc = content.level(level);
    const core::level_frame frame = core::build_level_frame(scene, {lc.theme});
    core::add_found_words_controller<level_controller>(frame, level);

    build_board(frame.board, lc);
    build_word_list(frame.panel, lc);
}

}  // namespace modes::path

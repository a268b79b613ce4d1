#include "modes/fill_in/fill_in_scene.hpp"

#include "core/board_grid.hpp"
#include "core/colors.hpp"
#include "core/disabled_look.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/level_sound.hpp"
#include "core/word_path.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/fill_in/level_controller.hpp"
#include "modes/fill_in/tile_input.hpp"

namespace modes::fill_in {
namespace {

using engine::game_object;
using engine::vec2;
namespace colors = core::colors;
using engine::build::label;
using engine::build::picture;

constexpr float board_scale = 1.3f;  // so the board fills the width of the canvas
constexpr float bank_scale = 1.45f;  // letter buttons of tile size, shown large enough for a thumb
constexpr float bank_pitch = 112;
constexpr float mark_margin = 14;  // how far the lit mark reaches beyond the word's tiles

// Cell 1 at the top left: a word's falling numbers then read from the right, and the cell below n
// is n + 7.
const core::board_grid grid{board_rows, board_columns, core::first_corner::top_left, 108};

// Tiles show the board's tint as a rim around a dark well, so the green, white and red letters
// this mode gives all read on every trace color.
core::tile_style tile_look() {
    core::tile_style style = core::default_tile_style();
    style.letter = tile_input::chosen_letter;
    style.well = 0.74f;
    return style;
}

void build_board(game_object& board, const level_content& level) {
    board.transform().scale = {board_scale, board_scale};
    picture(board, "board_back", {0, 0}, grid.extent(100) + vec2{28, 28}, "panel", colors::board_back);
    for (int cell = 1; cell <= cell_count; ++cell)
        picture(board, "slot", cell_position(cell), {100, 100}, "tile", colors::board_slot);

    // The marks lie behind the tiles, around the line of the level's word.
    const auto cells = core::split_path(level_word(level.level)->path);
    const vec2 first = cell_position(std::stoi(cells.front()));
    const vec2 last = cell_position(std::stoi(cells.back()));
    const vec2 span{std::abs(last.x - first.x) + 100 + 2 * mark_margin,
                    std::abs(last.y - first.y) + 100 + 2 * mark_margin};
    for (int k = 1; k <= tile_input::mark_count; ++k)
        picture(board, "img" + std::to_string(k), (first + last) * 0.5f, span, "button", colors::gold)
            .require<engine::image>()
            .set_enabled(false);

    const auto look = tile_look();
    for (int cell = 1; cell <= cell_count; ++cell) {
        auto& tile = core::build_letter_tile(board, std::to_string(cell), cell_position(cell),
                                             level.letter[std::size_t(cell - 1)], look);
        tile.require<engine::image>().tint = tile_input::resting_tint;
        tile.add<tile_input>();
    }
}

// Two rows of five letter buttons read from the right, "1." first, and the clear button at the
// end of the reading, on the left. Returns the clear button.
game_object& build_letter_panel(game_object& panel, level_controller& controller) {
    const vec2 area = core::panel_area;
    label(panel, "panel_heading", {0, -area.y * 0.5f + 48}, {area.x - 60, 60}, "اسحب فوق الكلمة ثم املأ فراغاتها", 40,
          colors::muted_text);

    auto& bank = engine::build::placed(panel, "letter_bank", {85, 40}, {5 * bank_pitch, 2 * bank_pitch});
    bank.transform().scale = {bank_scale, bank_scale};
    engine::component_ref<level_controller> target(&controller);
    for (int k = 0; k < bank_size; ++k) {
        const int row = k / 5;
        const int col = k % 5;
        const vec2 pos{(2 - float(col)) * bank_pitch, (float(row) - 0.5f) * bank_pitch};
        auto& button =
            engine::build::button_box(bank, std::to_string(k + 1) + ".", pos, {100, 100}, "tile", colors::card);
        label(button, "letter", {0, 0}, {100, 100}, "?", 62, colors::ink);
        button.require<engine::button>().on_click.push_back([target, k] {
            if (auto* live = target.get()) live->enter_letter(k);
        });
        controller.letter_buttons[std::size_t(k)] = &button;
    }

    auto& clear = engine::build::button_box(panel, tile_input::clear_button_name, {-405, 40}, {150, 300}, "button",
                                            colors::coral);
    label(clear, "label", {0, 0}, {130, 100}, "مسح", 56, colors::light_text);
    engine::bind_click(clear, controller, &level_controller::clear_letter);
    return clear;
}

// The clear and the hint wait for a selection; their faded look says so.
void wait_for_selection(game_object& button) {
    button.require<engine::button>().interactable = false;
    button.add<core::disabled_look>();
}

}  // namespace

vec2 cell_position(int cell) { return grid.position(cell); }

void build_level_scene(engine::scene& scene, int level, const fill_in_content& content) {
    const level_content& lc = content.level(level);
    auto& rt = scene.rt();
    const core::level_frame frame = core::build_level_frame(scene, {lc.clue, tile_input::hint_button_name});

    auto& controller = frame.canvas.add<level_controller>();
    controller.level = level;
    controller.end_panel = &frame.end_panel;
    core::add_board_sounds(frame.canvas, rt);

    build_board(frame.board, lc);
    auto& clear = build_letter_panel(frame.panel, controller);

    engine::bind_click(frame.hint_button, controller, &level_controller::buy_hint);
    wait_for_selection(frame.hint_button);
    wait_for_selection(clear);
}

}  // namespace modes::fill_in

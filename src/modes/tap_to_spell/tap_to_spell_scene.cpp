#include "modes/tap_to_spell/tap_to_spell_scene.hpp"

#include "core/colors.hpp"
#include "core/found_words_controller.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/word_list.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/tap_to_spell/level_controller.hpp"
#include "modes/tap_to_spell/tile_input.hpp"

namespace modes::tap_to_spell {
namespace {

using engine::game_object;
using engine::vec2;
namespace colors = core::colors;
using engine::build::label;
using engine::build::picture;

void build_board(game_object& board, const level_content& level) {
    picture(board, "board_back", {0, 0}, board_back_size, "panel", colors::board_back);
    core::tile_style style = core::default_tile_style();
    style.size = {tile_side, tile_side};
    style.letter_size = 78;
    for (int tile = 1; tile <= tile_count; ++tile) {
        const auto index = std::size_t(tile - 1);
        core::build_letter_tile(board, std::to_string(tile), level.position[index], level.letter[index], style)
            .add<tile_input>();
    }
}

// The display line across the top of the panel, read from the right, with the clear button at
// its left end where the entry grows; below it the word markers, the first at the right, each a
// cover "text" + k with one dot per letter over its word until the word is found.
game_object& build_panel(game_object& panel, const level_content& level) {
    const vec2 area = core::panel_area;
    auto& line = picture(panel, "display_text", {90, -area.y * 0.5f + 70}, {800, 120}, "button", colors::board_slot);
    // Clear of the line's rounded ends, where the first letter stands.
    auto& text = label(line, "line", {0, 0}, {700, 110}, "", 64, colors::light_text);
    text.require<engine::text>().align = engine::text_align::right;

    auto& clear = engine::build::button_box(panel, "clear_button", {-area.x * 0.5f + 100, -area.y * 0.5f + 70},
                                            {180, 120}, "button", colors::coral);
    label(clear, "label", {0, -4}, {170, 100}, "مسح", 52, colors::light_text);
    clear.require<engine::button>().interactable = false;

    const auto paths = level_words(level.level);
    const int count = int(paths.size());
    const int columns = count <= 5 ? count : (count + 1) / 2;
    const int rows = (count + columns - 1) / columns;
    const float pitch_x = (area.x - 40) / float(columns);
    const vec2 slot{pitch_x - 16, 104};
    const float top = rows == 1 ? 60.f : 0.f;
    for (int k = 0; k < count; ++k) {
        const int row = k / columns;
        const int col = k % columns;
        const int in_row = std::min(columns, count - row * columns);  // rows that are not full stay centred
        const float x = (float(in_row - 1) * 0.5f - float(col)) * pitch_x;
        auto& holder = picture(panel, "word_slot", {x, top + float(row) * 124}, slot, "button", colors::board_slot);
        label(holder, "word", {0, 0}, slot - vec2{20, 10}, level.words[std::size_t(k)], 50, colors::gold);
        core::build_word_cover(holder, "text" + std::to_string(k + 1), slot,
                               core::split_path(paths[std::size_t(k)]).size(), 26);
    }
    return clear;
}

}  // namespace

void build_level_scene(engine::scene& scene, int level, const tap_to_spell_content& content) {
    const level_content& lc = content.level(level);
    const core::level_frame frame = core::build_level_frame(scene, {lc.theme, "help_button"});
    auto& controller = core::add_found_words_controller<level_controller>(frame, level);

    build_board(frame.board, lc);
    auto& clear = build_panel(frame.panel, lc);

    engine::bind_click(clear, controller, &level_controller::clear_entry);
}

}  // namespace modes::tap_to_spell

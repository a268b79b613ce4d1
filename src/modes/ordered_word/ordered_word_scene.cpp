#include "modes/ordered_word/ordered_word_scene.hpp"

#include <algorithm>
#include <cmath>

#include "core/board_grid.hpp"
#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/level_sound.hpp"
#include "engine/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/ordered_word/drag_cursor.hpp"
#include "modes/ordered_word/level_controller.hpp"
#include "modes/ordered_word/tile_flight.hpp"
#include "modes/ordered_word/tile_input.hpp"
#include "modes/ordered_word/word_block.hpp"

namespace modes::ordered_word {
namespace {

using engine::game_object;
using engine::vec2;
using engine::build::picture;
namespace colors = core::colors;

constexpr float tile_size = 124;
constexpr float ring_radius = 150;   // far enough apart that a straight drag between two tiles
                                     // never crosses a third
constexpr vec2 block_centre{0, 14};  // in the mode panel: the ring sits in its middle
constexpr float max_cell_pitch = 128;
constexpr float cell_gap = 8;

const core::board_grid full_board{board_rows, board_columns, core::first_corner::top_right, 1};

struct board_layout {
    float pitch = max_cell_pitch;
    vec2 offset;  // subtracted from a full-board position so the used cells sit in the middle
    vec2 extent;  // of the used cells, edge to edge
    vec2 position(int cell) const {
        core::board_grid grid = full_board;
        grid.pitch = pitch;
        return grid.position(cell) - offset;
    }
};

board_layout lay_out_board(const level_content& level) {
    int top = board_rows, bottom = -1, right = board_columns, left = -1;
    for (const auto& w : level.words)
        for (int cell : w.cells) {
            const auto where = full_board.place_of(cell);
            top = std::min(top, where->row);
            bottom = std::max(bottom, where->row);
            right = std::min(right, where->column);
            left = std::max(left, where->column);
        }
    const int rows = bottom - top + 1, columns = left - right + 1;
    board_layout layout;
    layout.pitch =
        std::min({max_cell_pitch, (core::board_area.x - 60) / float(columns), (core::board_area.y - 60) / float(rows)});
    core::board_grid grid = full_board;
    grid.pitch = layout.pitch;
    const vec2 top_right = grid.position(*full_board.cell_at({top, right}));
    const vec2 bottom_left = grid.position(*full_board.cell_at({bottom, left}));
    layout.offset = (top_right + bottom_left) * 0.5f;
    layout.extent = {float(columns - 1) * layout.pitch + (layout.pitch - cell_gap),
                     float(rows - 1) * layout.pitch + (layout.pitch - cell_gap)};
    return layout;
}

void build_board(game_object& board, const level_content& level, const board_layout& layout) {
    picture(board, "board_back", {0, 0}, layout.extent + vec2{56, 56}, "panel", colors::board_back);
    std::vector<bool> made(board_cells + 1, false);
    for (const auto& w : level.words)
        for (int cell : w.cells) {
            if (made[std::size_t(cell)]) continue;
            made[std::size_t(cell)] = true;
            const float side = layout.pitch - cell_gap;
            picture(board, "p" + std::to_string(cell), layout.position(cell), {side, side}, "tile", colors::board_slot);
        }
}

// Pop-in of a block when it is shown.
engine::animation_clip appear_clip() {
    return {{{0.f, {}, 0.6f, 0.f, 0.f}, {0.18f, {}, 1.06f, 0.f, 1.f}, {0.28f, {}, 1.f, 0.f, 1.f}}, false};
}

// A wrong word's shake for the tile of one slot: side to side, dying away, a little later for
// each slot so the block ripples, and back at rest within half a second.
engine::animation_clip shake_clip(int slot) {
    const float t0 = 0.03f * float(slot - 1);
    engine::animation_clip clip;
    clip.keys.push_back({0.f, {}, 1.f, 0.f, 1.f});
    const float offsets[] = {0, 18, -18, 13, -9, 4, 0};
    for (int i = 0; i < 7; ++i)
        clip.keys.push_back({t0 + 0.055f * float(i), {offsets[i], 0}, 1.f, offsets[i] * 0.25f, 1.f});
    return clip;
}

game_object& build_tile(game_object& block, int slot, const tile_turn& turn, float landed_scale) {
    auto& tile = block.create_child(std::to_string(slot));
    tile.transform().position = slot_position(slot);
    tile.transform().size = {tile_size, tile_size};
    tile.transform().rotation = turn.angle;
    tile.add<tile_input>();
    auto& flight = tile.add<tile_flight>();
    flight.turn = turn.turn;
    flight.landed_scale = landed_scale;
    flight.set_enabled(false);

    auto& body = tile.create_child("body");
    body.transform().size = {tile_size, tile_size};
    auto& shake = body.add<engine::animator>();
    for (int s = 1; s <= block_slots; ++s) shake.clips["false" + std::to_string(s)] = shake_clip(s);
    shake.set_enabled(false);
    picture(body, "trace_mark", {0, 0}, vec2{tile_size, tile_size} * 1.14f, "tile", colors::gold).add<trace_mark>();
    auto style = core::default_tile_style();
    style.size = {tile_size, tile_size};
    style.letter_size = 78;
    core::build_letter_tile(body, "face", {0, 0}, "", style);
    tile.set_active(false);
    return tile;
}

void build_block(game_object& all_words, int number, const level_content& level, float landed_scale) {
    auto& block = all_words.create_child("block" + std::to_string(number));
    block.transform().size = {2 * ring_radius + tile_size, 2 * ring_radius + tile_size};
    block.add<engine::animator>().clips["appear"] = appear_clip();
    picture(block, "block_back", {0, -14}, vec2{2, 2} * (ring_radius + 58), "circle", colors::board_back);
    auto& departure = block.add<block_departure>();
    auto& shake = block.add<wrong_word_shake>();
    for (int s = 1; s <= block_slots; ++s) {
        auto& mark = picture(block, "slot" + std::to_string(s), slot_position(s), vec2{tile_size, tile_size} * 1.06f,
                             "circle", colors::board_slot);
        mark.set_active(false);
        departure.slot_marks.emplace_back(&mark);
    }
    for (int s = 1; s <= block_slots; ++s) {
        auto& tile = build_tile(block, s, level.tiles[std::size_t(s - 1)], landed_scale);
        departure.tiles.emplace_back(&tile);
        shake.parts.emplace_back(tile.child("body"));
    }
    block.set_active(false);
}

void build_cursor(game_object& parent) {
    auto& mouse = parent.create_child("mouse");
    mouse.transform().size = {0, 0};
    auto& cursor = picture(mouse, "cursor", {0, 0}, {96, 96}, "circle", engine::color32{244, 192, 84, 150});
    cursor.set_active(false);
    mouse.add<drag_cursor>();
}

}  // namespace

vec2 slot_position(int slot) {
    const float degrees = -90.f + 72.f * float(slot - 1);
    const float radians = degrees * 3.14159265358979f / 180.f;
    return {ring_radius * std::cos(radians), ring_radius * std::sin(radians)};
}

void build_level_scene(engine::scene& scene, int level, const ordered_word_content& content) {
    const level_content& lc = content.level(level);
    const core::level_frame frame = core::build_level_frame(scene, {lc.theme, "help_btn"});

    auto& controller = frame.canvas.add<level_controller>();
    controller.level = level;
    controller.content = lc;
    controller.end_panel = &frame.end_panel;
    controller.hint_button = &frame.hint_button;
    core::add_board_sounds(frame.canvas, scene.rt());

    const board_layout layout = lay_out_board(lc);
    build_board(frame.board, lc, layout);
    auto& all_words = frame.panel.create_child(blocks_name);
    all_words.transform().position = block_centre;
    const float landed_scale = (layout.pitch - cell_gap) / tile_size;
    for (std::size_t k = 0; k < lc.words.size(); ++k) build_block(all_words, int(k + 1), lc, landed_scale);
    build_cursor(frame.panel);

    engine::bind_click(frame.hint_button, controller, &level_controller::buy_hint);
}

}  // namespace modes::ordered_word

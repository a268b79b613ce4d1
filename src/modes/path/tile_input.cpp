#include "modes/path/tile_input.hpp"

#include "core/color_table.hpp"
#include "core/colors.hpp"
#include "core/letter_hint.hpp"
#include "core/letter_tile.hpp"
#include "core/word_path.hpp"
#include "engine/ui.hpp"

namespace modes::path {

using engine::color32;

core::board_trace tile_input::trace;
const std::array<color32, 12> tile_input::trace_colors = {{
    {176, 64, 64, 255},
    {176, 64, 176, 255},
    {100, 176, 64, 255},
    {64, 130, 176, 255},
    {64, 176, 111, 255},
    {176, 64, 64, 255},
    {176, 64, 176, 255},
    {100, 176, 64, 255},
    {64, 130, 176, 255},
    {64, 176, 111, 255},
    {176, 64, 176, 255},
    {100, 176, 64, 255},
}};

namespace {

constexpr engine::vec2 rest_size{100, 100};
constexpr engine::vec2 traced_size{90, 90};

}  // namespace

color32 tile_input::trace_color(int words_left) { return core::clamped_color_at<color32>(trace_colors, words_left); }

void tile_input::show_traced() {
    object().transform().size = traced_size;
    core::show_letter_traced(object(), mode_);
    object().require<engine::image>().tint = trace_color(mode_.words_left);
}

void tile_input::show_resting(engine::game_object& tile) const { tile.require<engine::image>().tint = resting_tint; }

void tile_input::mark_found(std::size_t k) { require("text" + std::to_string(k + 1)).set_active(false); }

void tile_input::released() { object().transform().size = rest_size; }

void tile_input::left() { object().transform().size = rest_size; }

void tile_input::retire_tiles(std::string_view word) {
    trace_input::retire_tiles(word);
    require(core::split_path(word).back()).transform().size = rest_size;
}

}  // namespace modes::path

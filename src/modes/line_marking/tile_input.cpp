#include "modes/line_marking/tile_input.hpp"

#include <string>

#include "core/color_table.hpp"
#include "core/colors.hpp"
#include "core/letter_hint.hpp"
#include "core/letter_tile.hpp"
#include "engine/ui.hpp"

namespace modes::line_marking {

using engine::color32;

core::board_trace tile_input::trace;
const std::array<color32, 10> tile_input::trace_colors = {{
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
}};

namespace {

// The images a trace colors: the tile's own and its first child's.
void tint_tile(engine::game_object& tile, color32 tint) {
    tile.require<engine::image>().tint = tint;
    if (tile.children().empty()) throw engine::missing_object(tile.name() + " (no first child)");
    tile.children().front()->require<engine::image>().tint = tint;
}

}  // namespace

void tile_input::show_traced() {
    core::show_letter_traced(object(), mode_);
    // A count of words left beyond the table (the first word of a ten-word level) leaves the
    // tiles as they are.
    if (auto color = core::color_at<color32>(trace_colors, mode_.words_left)) tint_tile(object(), *color);
}

void tile_input::show_resting(engine::game_object& tile) const { tint_tile(tile, resting_tint); }

void tile_input::mark_found(std::size_t k) {
    const std::string number = std::to_string(k + 1);
    require("line" + number).require<engine::image>().set_enabled(true);
    require("img" + number).require<engine::image>().set_enabled(true);
}

}  // namespace modes::line_marking

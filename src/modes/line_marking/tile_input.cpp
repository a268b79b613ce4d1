#include "modes/line_marking/tile_input.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/effects.hpp"
#include "core/letter_hint.hpp"
#include "core/letter_tile.hpp"
#include "core/trace_colors.hpp"
#include "core/word_list.hpp"
#include "core/word_path.hpp"
#include "engine/ui.hpp"

namespace modes::line_marking {

using engine::color32;

core::board_trace tile_input::trace;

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
    tint_tile(object(), core::trace_color(mode_.words_left));
}

void tile_input::show_resting(engine::game_object& tile) { tint_tile(tile, resting_tint); }

bool tile_input::spells(std::string_view traced, std::string_view word) const {
    return core::same_path(traced, word) || core::same_path(core::reversed_path(traced), word);
}

void tile_input::mark_found(std::size_t k) {
    const std::string number = std::to_string(k + 1);
    auto& line = require("line" + number);
    line.require<engine::image>().set_enabled(true);
    core::fade(line, 0, 1, core::pop_seconds);
    auto& entry = require("img" + number);
    entry.require<engine::image>().set_enabled(true);
    if (auto* slot = entry.parent()) core::light_word_entry(*slot);
}

}  // namespace modes::line_marking

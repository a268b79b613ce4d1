#include "modes/path/tile_input.hpp"

#include "core/colors.hpp"
#include "core/letter_hint.hpp"
#include "core/letter_tile.hpp"
#include "core/trace_colors.hpp"
#include "core/word_list.hpp"
#include "core/word_path.hpp"
#include "engine/ui.hpp"

namespace modes::path {

core::board_trace tile_input::trace;

namespace {

constexpr engine::vec2 rest_size{100, 100};
constexpr engine::vec2 traced_size{90, 90};

}  // namespace

void tile_input::show_traced() {
    object().transform().size = traced_size;
    core::show_letter_traced(object(), mode_);
    object().require<engine::image>().tint = core::trace_color(mode_.words_left);
}

void tile_input::show_resting(engine::game_object& tile) {
    tile.require<engine::image>().tint = resting_tint;
    // A mouse stays over the last tile after the release, so no leave gives it its size back.
    tile.transform().size = rest_size;
}

void tile_input::mark_found(std::size_t k) { core::open_word_cover(require("text" + std::to_string(k + 1))); }

void tile_input::released() { object().transform().size = rest_size; }

void tile_input::left() { object().transform().size = rest_size; }

void tile_input::retire_tiles(std::string_view word) {
    trace_input::retire_tiles(word);
    require(core::split_path(word).back()).transform().size = rest_size;
}

}  // namespace modes::path

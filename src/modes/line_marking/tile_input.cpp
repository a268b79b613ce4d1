#include "modes/line_marking/tile_input.hpp"

#include <algorithm>
#include <optional>

#include "core/colors.hpp"
#include "core/colour_table.hpp"
#include "core/letter_tile.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "modes/line_marking/level_controller.hpp"

namespace modes::line_marking {

using engine::color32;

core::board_sounds tile_input::sounds;
core::board_trace tile_input::trace;
const std::array<color32, 10> tile_input::trace_colours = {{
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

// The images a trace colours: the tile's own and its first child's.
void tint_tile(engine::game_object& tile, color32 tint) {
    tile.require<engine::image>().tint = tint;
    if (tile.children().empty()) throw engine::missing_object(tile.name() + " (no first child)");
    tile.children().front()->require<engine::image>().tint = tint;
}

}  // namespace

void tile_input::reset_class_state() {
    sounds.reset();
    trace.reset();
}

void tile_input::start() { sounds.take_from(*this); }

void tile_input::show_traced() {
    core::letter_of(object()).color = core::colors::traced_letter;
    // A count of words left beyond the table (the first word of a ten-word level) leaves the
    // tiles as they are.
    if (auto colour = core::colour_at<color32>(trace_colours, level_controller::state.words_left))
        tint_tile(object(), *colour);
}

void tile_input::on_pointer_press(const engine::pointer_event&) {
    // A press whose release never came (the pointer lost with the window) is a miss.
    if (auto stale = trace.start(object().name()))
        for (const auto& name : core::split_path(*stale))
            if (auto* tile = find(name)) tint_tile(*tile, resting_tint);
    show_traced();
}

void tile_input::on_pointer_enter(const engine::pointer_event&) {
    // A tile already traced joins once; going back onto the one before undoes the last step.
    if (trace.step_for(object().name()) == core::trace_step::none) return;
    sounds.play_move(*this);
    const auto step = trace.extend(object().name());
    if (step.kind == core::trace_step::undone) {
        if (auto* tile = find(step.dropped)) tint_tile(*tile, resting_tint);
        return;
    }
    show_traced();
}

void tile_input::on_pointer_leave(const engine::pointer_event&) { sounds.stop_move(*this); }

void tile_input::on_pointer_release(const engine::pointer_event&) {
    // The trace is idle again before anything below can end this handler, so a mark missing from
    // the scene never leaves its path in the next trace.
    const core::word_path traced = trace.take();
    bool matched = false;
    auto& words = level_controller::state.words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!core::same_path(traced, words[i])) continue;
        const std::string k = std::to_string(i + 1);
        require("line" + k).require<engine::image>().set_enabled(true);
        require("img" + k).require<engine::image>().set_enabled(true);
        level_controller::state.found(traced);
        matched = true;
        retire_tiles(traced);
    }
    if (!matched)
        for (const auto& name : core::split_path(traced)) tint_tile(require(name), resting_tint);
}

void tile_input::retire_tiles(std::string_view word) {
    for (const auto& name : core::split_path(word)) {
        auto& tile = require(name);
        tile.remove(tile.require<tile_input>(), engine::when::after_event);
    }
}

}  // namespace modes::line_marking

#include "modes/path/tile_input.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/colour_table.hpp"
#include "core/letter_tile.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "modes/path/level_controller.hpp"

namespace modes::path {

using engine::color32;

core::board_sounds tile_input::sounds;
core::board_trace tile_input::trace;
const std::array<color32, 12> tile_input::trace_colours = {{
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

void tile_input::reset_class_state() {
    sounds.reset();
    trace.reset();
}

color32 tile_input::trace_colour(int words_left) { return core::clamped_colour_at<color32>(trace_colours, words_left); }

void tile_input::start() { sounds.take_from(*this); }

void tile_input::show_traced() {
    object().tf().size = traced_size;
    core::letter_of(object()).color = core::colors::traced_letter;
    object().require<engine::image>().tint = trace_colour(level_controller::state.words_left);
}

void tile_input::untint(std::string_view path) const {
    for (const auto& name : core::split_path(path))
        if (auto* tile = find(name))
            if (auto* img = tile->get<engine::image>()) img->tint = resting_tint;
}

void tile_input::on_pointer_enter(const engine::pointer_event&) {
    // A tile already traced joins once; going back onto the one before undoes the last step.
    if (trace.step_for(object().name()) == core::trace_step::none) return;
    sounds.play_move(*this);
    const auto step = trace.extend(object().name());
    if (step.kind == core::trace_step::undone) {
        untint(step.dropped);
        return;
    }
    show_traced();
}

void tile_input::on_pointer_leave(const engine::pointer_event&) {
    object().tf().size = rest_size;
    sounds.stop_move(*this);
}

void tile_input::on_pointer_press(const engine::pointer_event&) {
    // A press whose release never came (the pointer lost with the window) is a miss.
    if (auto stale = trace.start(object().name())) untint(*stale);
    show_traced();
}

void tile_input::on_pointer_release(const engine::pointer_event&) {
    // The trace is idle again before anything below can end this handler.
    const core::word_path traced = trace.take();
    object().tf().size = rest_size;
    bool matched = false;
    auto& words = level_controller::state.words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!core::same_path(traced, words[i])) continue;
        require("text" + std::to_string(i + 1)).set_active(false);
        retire_tiles(traced);
        level_controller::state.found(traced);
        matched = true;
    }
    if (!matched)
        for (const auto& name : core::split_path(traced)) require(name).require<engine::image>().tint = resting_tint;
}

void tile_input::retire_tiles(std::string_view word) {
    const auto names = core::split_path(word);
    for (const auto& name : names) {
        auto& tile = require(name);
        tile.remove(tile.require<tile_input>(), engine::when::after_event);
    }
    require(names.back()).tf().size = rest_size;
}

}  // namespace modes::path

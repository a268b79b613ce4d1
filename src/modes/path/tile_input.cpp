#include "modes/path/tile_input.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/path/level_controller.hpp"

namespace modes::path {

using engine::color32;

engine::object_ref tile_input::source;
engine::object_ref tile_input::win;
bool tile_input::tracing = false;
std::string tile_input::words;
color32 tile_input::c{255, 255, 255, 255};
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
    source = {};
    win = {};
    tracing = false;
    words.clear();
    c = {255, 255, 255, 255};
}

engine::game_object& object_or_missing(const engine::runtime& rt, const engine::object_ref& ref,
                                       std::string_view what) {
    if (auto* o = ref.get(rt)) return *o;
    throw engine::missing_object(std::string(what));
}

engine::text& letter_of(engine::game_object& tile) {
    for (auto& ch : tile.children())
        if (auto* t = ch->get_in_children<engine::text>()) return *t;
    throw engine::missing_object(tile.name() + " (no letter)");
}

color32 tile_input::trace_colour(int words_left) {
    // A level holds at most 11 words; a count outside the table keeps to its ends.
    return trace_colours[std::size_t(std::clamp(words_left, 0, int(trace_colours.size()) - 1))];
}

void tile_input::start() {
    source = find("move");
    win = find("win");
}

void tile_input::on_pointer_enter(const engine::pointer_event&) {
    if (!tracing) return;
    if (rt().prefs().get_int(core::keys::music_play) == 1)
        object_or_missing(rt(), source, "move").require<engine::audio_source>().play();
    object().tf().size = traced_size;
    letter_of(object()).color = core::colors::traced_letter;
    words += core::path_separator;
    words += object().name();
    object().require<engine::image>().tint = trace_colour(level_controller::words_left);
}

void tile_input::on_pointer_leave(const engine::pointer_event&) {
    object().tf().size = rest_size;
    object_or_missing(rt(), source, "move").require<engine::audio_source>().stop();
}

void tile_input::on_pointer_press(const engine::pointer_event&) {
    letter_of(object()).color = core::colors::traced_letter;
    object().tf().size = traced_size;
    words += object().name();
    tracing = true;
    object().require<engine::image>().tint = trace_colour(level_controller::words_left);
}

void tile_input::on_pointer_release(const engine::pointer_event&) {
    object().tf().size = rest_size;
    tracing = false;
    auto& list = level_controller::word_s;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!core::same_path(words, list[i])) continue;
        require("text" + std::to_string(i + 1)).set_active(false);
        retire_tiles(words);
        level_controller::index = 0;
        auto& left = level_controller::hint_order;
        if (auto it = std::find(left.begin(), left.end(), words); it != left.end()) left.erase(it);
        matched = true;
        --level_controller::words_left;
    }
    if (!matched)
        for (const auto& name : core::split_path(words)) require(name).require<engine::image>().tint = c;
    matched = false;
    words.clear();
    c = {255, 255, 255, 255};
}

void tile_input::retire_tiles(std::string_view w) {
    const auto names = core::split_path(w);
    for (const auto& name : names) {
        auto& tile = require(name);
        tile.remove(tile.require<tile_input>(), engine::when::after_event);
    }
    require(names.back()).tf().size = rest_size;
}

}  // namespace modes::path

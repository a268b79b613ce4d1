#include "modes/path/games_manager.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/path/help_with_coins.hpp"

namespace modes::path {

using engine::color32;

engine::object_ref games_manager::source;
engine::object_ref games_manager::win;
bool games_manager::check_down = false;
std::string games_manager::words;
color32 games_manager::c{255, 255, 255, 255};
const std::array<color32, 12> games_manager::color_bg_button = {{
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

void games_manager::reset_class_state() {
    source = {};
    win = {};
    check_down = false;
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

color32 games_manager::trace_colour(int words_left) {
    // A level holds at most 11 words; a count outside the table keeps to its ends.
    return color_bg_button[std::size_t(std::clamp(words_left, 0, int(color_bg_button.size()) - 1))];
}

void games_manager::start() {
    source = find("move");
    win = find("win");
}

void games_manager::on_pointer_enter(const engine::pointer_event&) {
    if (!check_down) return;
    if (rt().prefs().get_int(core::keys::music_play) == 1)
        object_or_missing(rt(), source, "move").require<engine::audio_source>().play();
    object().tf().size = traced_size;
    letter_of(object()).color = core::colors::traced_letter;
    words += core::path_separator;
    words += object().name();
    object().require<engine::image>().tint = trace_colour(help_with_coins::words_count);
}

void games_manager::on_pointer_leave(const engine::pointer_event&) {
    object().tf().size = rest_size;
    object_or_missing(rt(), source, "move").require<engine::audio_source>().stop();
}

void games_manager::on_pointer_press(const engine::pointer_event&) {
    letter_of(object()).color = core::colors::traced_letter;
    object().tf().size = traced_size;
    words += object().name();
    check_down = true;
    object().require<engine::image>().tint = trace_colour(help_with_coins::words_count);
}

void games_manager::on_pointer_release(const engine::pointer_event&) {
    object().tf().size = rest_size;
    check_down = false;
    auto& list = help_with_coins::word_s;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!core::same_path(words, list[i])) continue;
        require("text" + std::to_string(i + 1)).set_active(false);
        enable_buuton(words);
        help_with_coins::index = 0;
        auto& left = help_with_coins::words_temp;
        if (auto it = std::find(left.begin(), left.end(), words); it != left.end()) left.erase(it);
        correct_word = true;
        --help_with_coins::words_count;
    }
    if (!correct_word)
        for (const auto& name : core::split_path(words)) require(name).require<engine::image>().tint = c;
    correct_word = false;
    words.clear();
    c = {255, 255, 255, 255};
}

void games_manager::enable_buuton(std::string_view w) {
    const auto names = core::split_path(w);
    for (const auto& name : names) {
        auto& tile = require(name);
        tile.remove(tile.require<games_manager>(), engine::when::after_event);
    }
    require(names.back()).tf().size = rest_size;
}

}  // namespace modes::path

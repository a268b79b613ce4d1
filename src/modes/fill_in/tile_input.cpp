#include "modes/fill_in/tile_input.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/trace_colors.hpp"
#include "core/word_path.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/fill_in/level_controller.hpp"

namespace modes::fill_in {

core::board_sounds tile_input::sounds;
core::board_trace tile_input::trace;
std::string tile_input::blank_record;

namespace {

constexpr engine::vec2 rest_size{100, 100};
constexpr engine::vec2 traced_size{90, 90};
constexpr char blank_mark[] = "T";

}  // namespace

void tile_input::reset_class_state() {
    sounds.reset();
    trace.reset();
    blank_record.clear();
}

void tile_input::show_traced() {
    record_blank();
    object().transform().size = traced_size;
    core::letter_of(object()).color = core::colors::traced_letter;
    object().require<engine::image>().tint = core::trace_color(level_controller::words_left);
}

void tile_input::record_blank() {
    if (!blank_record.empty()) blank_record += core::path_separator;
    if (core::letter_of(object()).content.empty()) {
        blank_record += blank_mark;
    } else {
        blank_record += object().name();
        engine::log_info("------->" + blank_record);
    }
}

void tile_input::show_resting(engine::game_object& tile) {
    tile.require<engine::image>().tint = resting_tint;
    core::letter_of(tile).color = chosen_letter;
}

void tile_input::trace_started() { blank_record.clear(); }

void tile_input::step_undone(engine::game_object& dropped) {
    blank_record.erase(std::min(blank_record.size(), blank_record.rfind(core::path_separator)));
    show_resting(dropped);
}

void tile_input::left() { object().transform().size = rest_size; }

void tile_input::released() { object().transform().size = rest_size; }

void tile_input::judge(std::string_view traced, const engine::pointer_event&) {
    blank_record.clear();
    if (traced.empty()) return;
    // A mouse stays over the last tile after the release, so no leave gives it its size back.
    for (const auto& name : core::split_path(traced))
        if (auto* tile = find(name)) tile->transform().size = rest_size;
    bool selected = false;
    const auto& words = level_controller::words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!core::same_path(traced, words[i].path)) continue;
        selected = true;
        select_word(i);
    }
    if (!selected)
        for (const auto& name : core::split_path(traced)) show_resting(require(name));
}

void tile_input::switch_off_marks() const {
    for (int k = 1; k <= mark_count; ++k)
        require("img" + std::to_string(k)).require<engine::image>().set_enabled(false);
}

void tile_input::select_word(std::size_t i) {
    switch_off_marks();
    require("img" + std::to_string(i + 1)).require<engine::image>().set_enabled(true);
    level_controller::select(i);
    const auto& cells = level_controller::selection.cells;
    const auto& answer = level_controller::selection.answer;
    bool all_right = true;
    for (std::size_t p = 0; p < cells.size(); ++p)
        all_right = all_right && core::letter_of(require(cells[p])).content == answer[p];
    // Nothing is left to fill in a word that already stands right.
    for (const char* name : {hint_button_name, clear_button_name})
        require(name).require<engine::button>().interactable = !all_right;
    for (const auto& cell : cells) core::letter_of(require(cell)).color = chosen_letter;
}

}  // namespace modes::fill_in

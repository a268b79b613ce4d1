#include "modes/fill_in/tile_input.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/preference_keys.hpp"
#include "core/trace_colors.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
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

void tile_input::start() { sounds.take_from(*this); }

void tile_input::show_traced() {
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

void tile_input::rest(std::string_view path) const {
    for (const auto& name : core::split_path(path)) {
        auto& tile = require(name);
        tile.require<engine::image>().tint = resting_tint;
        core::letter_of(tile).color = chosen_letter;
    }
}

void tile_input::on_pointer_press(const engine::pointer_event&) {
    // A press whose release never came (the pointer lost with the window) selected nothing.
    if (auto stale = trace.start(object().name())) rest(*stale);
    blank_record.clear();
    record_blank();
    show_traced();
}

void tile_input::on_pointer_enter(const engine::pointer_event&) {
    // A tile already traced joins once; going back onto the one before undoes the last step.
    if (trace.step_for(object().name()) == core::trace_step::none) return;
    sounds.play_move(*this);
    const auto step = trace.extend(object().name());
    if (step.kind == core::trace_step::undone) {
        blank_record.erase(std::min(blank_record.size(), blank_record.rfind(core::path_separator)));
        rest(step.dropped);
        return;
    }
    record_blank();
    show_traced();
}

void tile_input::on_pointer_leave(const engine::pointer_event&) {
    sounds.stop_move(*this);
    object().transform().size = rest_size;
}

void tile_input::on_pointer_release(const engine::pointer_event&) {
    // The trace is idle again before anything below can end this handler.
    const core::word_path traced = trace.take();
    blank_record.clear();
    object().transform().size = rest_size;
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
    if (!selected) rest(traced);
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

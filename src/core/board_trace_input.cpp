#include "core/board_trace_input.hpp"

#include <string>
#include <vector>

#include "core/letter_tile.hpp"
#include "core/trace_strip.hpp"
#include "core/word_path.hpp"

namespace core {

void board_trace_input::start() { sounds_.take_from(*this); }

void board_trace_input::show_trace_word() const {
    if (!shows_trace_word_) return;
    std::vector<std::string> letters;
    letters.reserve(trace_.cells().size());
    for (const auto& cell : trace_.cells())
        if (auto* tile = traced_tile(cell)) letters.push_back(letter_of(*tile).content);
    show_traced_letters(rt(), letters);
}

void board_trace_input::on_pointer_press(const engine::pointer_event&) {
    if (auto stale = trace_.start(object().name()))
        for (const auto& name : split_path(*stale))
            if (auto* tile = traced_tile(name)) show_resting(*tile);
    trace_started();
    show_trace_word();
    show_traced();
}

void board_trace_input::on_pointer_enter(const engine::pointer_event&) {
    // A tile already traced joins once; going back onto the one before may undo the last step.
    if (trace_.step_for(object().name()) == trace_step::none) return;
    sounds_.play_move(*this);
    const auto step = trace_.extend(object().name());
    show_trace_word();
    if (step.kind == trace_step::undone) {
        if (auto* tile = traced_tile(step.dropped)) step_undone(*tile);
        return;
    }
    show_traced();
}

void board_trace_input::on_pointer_leave(const engine::pointer_event&) {
    left();
    sounds_.stop_move(*this);
}

void board_trace_input::on_pointer_release(const engine::pointer_event& e) {
    // The trace is idle again before anything below can end this handler, so a mark missing from
    // the scene never leaves its path in the next trace.
    const word_path traced = trace_.take();
    if (shows_trace_word_) show_traced_letters(rt(), {});
    released();
    judge(traced, e);
}

}  // namespace core

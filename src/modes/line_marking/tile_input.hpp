#pragma once
#include <array>

#include "core/board_trace.hpp"
#include "core/word_input.hpp"
#include "engine/color.hpp"
#include "modes/line_marking/level_controller.hpp"

namespace modes::line_marking {

// The board input of a line-marking level, one on every tile (the shared trace input): traced
// tiles take the color for the words left on their own image and on their first child's; a
// found word (traced from either end) switches on its line mark "line" + k and its found mark
// "img" + k, and its tiles are retired with that color kept.
class tile_input : public core::trace_input {
public:
    tile_input() : trace_input(level_controller::state, trace) {}

    // Class-wide: the player's trace, shared by every tile.
    static core::board_trace trace;
    // The tint a missed trace's tiles get back.
    static constexpr engine::color32 resting_tint{255, 255, 255, 255};
    // Tests only: back to the values of a fresh process.
    static void reset_class_state() { trace.reset(); }

private:
    void show_traced() override;
    void show_resting(engine::game_object& tile) override;
    void mark_found(std::size_t k) override;
    // A word is found from either end, as word searches let it be.
    bool spells(std::string_view traced, std::string_view word) const override;
};

}  // namespace modes::line_marking

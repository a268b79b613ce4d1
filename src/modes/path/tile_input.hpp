#pragma once
#include <array>
#include <string_view>

#include "core/board_trace.hpp"
#include "core/word_input.hpp"
#include "engine/color.hpp"
#include "modes/path/level_controller.hpp"

namespace modes::path {

// The board input of a path-search level, one on every tile (the shared trace input): a traced
// tile shows at 90 x 90 in the color for the words left; a found word hides its cover "text" + k
// and its tiles are retired with that color kept.
class tile_input : public core::trace_input {
public:
    tile_input() : trace_input(level_controller::state, trace) {}

    // Class-wide: the player's trace, shared by every tile.
    static core::board_trace trace;
    // The tint a missed trace's tiles get back.
    static constexpr engine::color32 resting_tint{255, 255, 255, 255};
    // Tests only: back to the values of a fresh process.
    static void reset_class_state() { trace.reset(); }

    // Also gives the word's last tile its rest size: once its input is gone, no leave does.
    void retire_tiles(std::string_view word) override;

private:
    void show_traced() override;
    void show_resting(engine::game_object& tile) override;
    void mark_found(std::size_t k) override;
    void released() override;
    void left() override;
};

}  // namespace modes::path

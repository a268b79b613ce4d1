#pragma once
#include <array>
#include <string>
#include <string_view>
#include "core/board_sounds.hpp"

#include "core/board_trace.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace modes::path {

// The board input, one on every tile of a path-search level: a press starts the player's trace,
// entering further tiles while pressed extends it, and the release (delivered to the tile where
// the press began) judges it against the level's words. A traced tile shows at 90 x 90 in the
// colour for the words left; a found word's tiles are retired and keep that colour.
//
// The trace is class-wide: every tile of the board writes the same one.
class tile_input : public engine::component {
public:
    // Class-wide: the "move" and "win" objects of the current level (weak: empty once gone), and
    // the trace.
    static core::board_sounds sounds;
    static core::board_trace trace;
    // The trace colours, by the number of words left.
    static const std::array<engine::color32, 12> trace_colours;
    // The tint a missed trace's tiles get back.
    static constexpr engine::color32 resting_tint{255, 255, 255, 255};
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    void start() override;
    unsigned pointer_mask() const override {
        return engine::pointer_enter | engine::pointer_leave | engine::pointer_press | engine::pointer_release;
    }
    void on_pointer_enter(const engine::pointer_event&) override;
    void on_pointer_leave(const engine::pointer_event&) override;
    void on_pointer_press(const engine::pointer_event&) override;
    void on_pointer_release(const engine::pointer_event&) override;

    // Retires the tiles of a found word: their board inputs go once the current event is handled.
    void retire_tiles(std::string_view word);

    std::string_view type_name() const override { return "tile_input"; }

    // The trace colour for a count of words left; a count outside the table keeps to its ends.
    static engine::color32 trace_colour(int words_left);

private:
    void show_traced();
    // Gives the tiles of a missed trace their resting tint back.
    void untint(std::string_view path) const;
};

}  // namespace modes::path

#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace modes::path {

// The board input, one on every tile of a path-search level: a press starts the player's trace,
// entering further tiles while pressed extends it, and the release (delivered to the tile where
// the press began) judges it against the level's words.
//
// The trace is class-wide: every tile of the board writes the same `words`.
class tile_input : public engine::component {
public:
    // Class-wide fields. `source` and `win` are weak references to the scene objects "move" and
    // "win" (empty: none), so nothing dangles once their scene is gone.
    static engine::object_ref source;
    static engine::object_ref win;
    static bool tracing;
    static std::string words;
    static engine::color32 c;
    static const std::array<engine::color32, 12> trace_colours;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    // Set while a release is judged, when the trace matched a word.
    bool matched = false;

    void start() override;
    unsigned pointer_mask() const override {
        return engine::pointer_enter | engine::pointer_leave | engine::pointer_press | engine::pointer_release;
    }
    void on_pointer_enter(const engine::pointer_event&) override;
    void on_pointer_leave(const engine::pointer_event&) override;
    void on_pointer_press(const engine::pointer_event&) override;
    void on_pointer_release(const engine::pointer_event&) override;

    // Retires the tiles of a found word: their board inputs go once the current event is handled.
    void retire_tiles(std::string_view w);

    std::string_view type_name() const override { return "tile_input"; }

    // The trace colour for a count of words left.
    static engine::color32 trace_colour(int words_left);
};

// The object a reference holds, or missing_object naming `what`.
engine::game_object& object_or_missing(const engine::runtime& rt, const engine::object_ref& ref, std::string_view what);

// A tile's letter: the text among its children, or missing_object.
engine::text& letter_of(engine::game_object& tile);

}  // namespace modes::path

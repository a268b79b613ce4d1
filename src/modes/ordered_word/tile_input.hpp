#pragma once
#include <string_view>
#include "core/board_sounds.hpp"

#include "core/board_trace.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace modes::ordered_word {

// The board input, one on every letter tile of every word block: a press starts the player's
// trace, entering further tiles while pressed adds each tile once, and the release (delivered to
// the tile where the press began) judges the trace against the current word only. A right word
// sends its block's tiles to the board; a wrong one shakes the block.
//
// Tiles change neither size nor color; their letters turn white as the trace reaches them. A
// block's tiles stop taking input the moment its word is right, so a solved or flying tile can
// neither start nor join a trace.
class tile_input : public engine::component {
public:
    // Class-wide: the "move" and "win" objects of the current level (weak: empty once gone), and
    // the trace every tile writes.
    static core::board_sounds sounds;
    static core::board_trace trace;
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

    std::string_view type_name() const override { return "tile_input"; }

    // Whether `tile` is already part of the trace.
    static bool traced(std::string_view tile);
    // Whether a hint bought the letter of this tile of the current word.
    static bool bought(std::string_view tile);

private:
    void show_traced_letter();
    void judge(std::string_view path);
};

}  // namespace modes::ordered_word

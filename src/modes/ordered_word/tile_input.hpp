#pragma once
#include <string_view>

#include "core/board_sounds.hpp"
#include "core/board_trace.hpp"
#include "core/board_trace_input.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace modes::ordered_word {

// The board input, one on every letter tile of every word block (the shared trace input, where
// a tile already traced is passed over, never undone): the release judges the trace against the
// current word only. A right word
// sends its block's tiles to the board; a wrong one shakes the block.
//
// Tiles change neither size nor color; their letters turn white as the trace reaches them. A
// block's tiles stop taking input the moment its word is right, so a solved or flying tile can
// neither start nor join a trace.
class tile_input : public core::board_trace_input {
public:
    tile_input() : board_trace_input(trace, sounds, true) {}

    // Class-wide: the "move" and "win" objects of the current level (weak: empty once gone), and
    // the trace every tile writes.
    static core::board_sounds sounds;
    static core::board_trace trace;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    void start() override;

    std::string_view type_name() const override { return "tile_input"; }

    // Whether `tile` is already part of the trace.
    static bool traced(std::string_view tile);
    // Whether a hint bought the letter of this tile of the current word.
    static bool bought(std::string_view tile);

private:
    void show_traced() override;
    // A block's tiles keep their look: only a traced letter turns white.
    void show_resting(engine::game_object&) override {}
    void released() override { show_traced(); }
    void judge(std::string_view path, const engine::pointer_event& e) override;
    // Slot names repeat from block to block: a traced tile is one of this tile's block.
    engine::game_object* traced_tile(std::string_view name) const override;
};

}  // namespace modes::ordered_word

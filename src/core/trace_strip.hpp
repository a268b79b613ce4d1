#pragma once
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

// The live word strip of the traced modes: while a finger traces, the letters traced so far stand
// joined as a word above the board, so the player reads what they are spelling; it goes at the
// release. It lives in the level frame ("trace_strip", hidden while nothing is traced).
namespace core {

// Where the strip (and the first-level guide's line, which a touch puts away) sits: between the
// top bar and the board, from the canvas centre.
inline constexpr float above_board_y = -705;

// The strip, hidden, on the level's canvas `root`.
engine::game_object& build_trace_strip(engine::game_object& root);

// Shows `letters` (in tracing order) on the level's strip, or hides it when there are none. A
// scene without a strip shows nothing.
void show_traced_letters(const engine::runtime& rt, const std::vector<std::string>& letters);

}  // namespace core

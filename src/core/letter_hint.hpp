#pragma once
#include "core/found_words.hpp"
#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace core {

// The word modes' letter hint, bound to a level's hint button: turns red the first letter no hint
// has bought yet of the first word of the hint order that still has one, for `price` coins from
// the stored balance. Nothing happens, and nothing is charged, with no word left, no balance, or
// every letter of every word left already bought. The tile is looked up before the balance is
// charged, so a hint that cannot show its letter costs nothing.
// The price counts against the stars of `level`.
void buy_letter_hint(engine::component& seller, level_end_state& level, found_words& state, int price);

// The letter of a tile that a trace or a tap passes: white, or red for a letter a hint bought.
void show_letter_traced(engine::game_object& tile, const found_words& state);

}  // namespace core

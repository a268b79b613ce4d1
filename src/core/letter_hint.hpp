#pragma once
#include "core/found_words.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace core {

// The word modes' letter hint, bound to a level's hint button: turns the first letter of the
// first word of the hint order that no hint has bought yet red, for `price` coins from the stored
// balance while it is above 0 (so a balance below the price buys one last hint and goes
// negative). Nothing happens with no word left or no balance, and nothing is charged once every
// letter of that word is bought. The tile is looked up before the balance is charged, so a hint
// that cannot show its letter costs nothing.
void buy_letter_hint(engine::component& seller, found_words& state, int price);

// The letter of a tile that a trace or a tap passes: white, or red for a letter a hint bought.
void show_letter_traced(engine::game_object& tile, const found_words& state);

}  // namespace core

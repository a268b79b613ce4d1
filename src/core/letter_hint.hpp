#pragma once
#include <string>
#include <vector>

#include "core/level_start.hpp"
#include "engine/component.hpp"

namespace core {

// The board modes' letter hint, bound to a level's hint button: turns the letter at
// `hint_position` of the first word of `hint_order` red, for `price` coins from the stored
// balance while it is above 0 (so a balance below the price buys one last hint and goes
// negative), and moves the position on. Nothing happens with no word left or no balance.
// Past the word's last letter a press moves the position on and costs nothing. The tile is
// looked up before the balance is charged, so a hint that cannot show its letter costs nothing.
void buy_letter_hint(engine::component& seller, level_end_state& level, int words_left,
                     const std::vector<std::string>& hint_order, int& hint_position, int price);

}  // namespace core

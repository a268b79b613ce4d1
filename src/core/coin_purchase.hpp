#pragma once
#include <optional>

#include "core/level_start.hpp"
#include "engine/component.hpp"

namespace core {

// Whether the stored balance covers `price` now: a balance never goes below 0.
bool can_buy(const engine::runtime& rt, int price);

// Buys at `price` from the balance stored at this moment, so a credit made while the level is open
// (a rewarded video) is never overwritten: when the balance does not cover it, nothing changes and
// nothing is returned; otherwise the new balance is written, flushed and shown on "Text_coins", and returned,
// and the price counts against the stars of `level`.
// The store is written before the label is looked up, so a missing label never loses a charge.
// Modes look up what the hint will change before buying, so a hint that cannot show anything
// costs nothing.
std::optional<int> buy(engine::component& buyer, level_end_state& level, int price);

// A balance after a change of `amount` coins, held at the ends of the int range rather than
// wrapping round: a balance at the top stays at the top.
int changed_balance(int balance, int amount);

}  // namespace core

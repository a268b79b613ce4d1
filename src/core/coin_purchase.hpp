#pragma once
#include <optional>

#include "engine/component.hpp"

namespace core {

// When a balance may buy a hint. The board modes sell while the balance is above 0, so a balance
// below the price still buys one hint and goes negative; the letter-placement mode sells only
// what the balance covers.
enum class price_rule { balance_above_zero, balance_covers_price };

// Whether the stored balance may buy at `price` now.
bool can_buy(const engine::runtime& rt, int price, price_rule rule);

// Buys at `price` from the balance stored at this moment, so a credit made while the level is open
// (a rewarded video) is never overwritten: refused by `rule`, nothing changes and nothing is
// returned; otherwise the new balance is written, flushed and shown on "Text_coins", and returned.
// The store is written before the label is looked up, so a missing label never loses a charge.
// Modes look up what the hint will change before buying, so a hint that cannot show anything
// costs nothing.
std::optional<int> buy(engine::component& buyer, int price, price_rule rule);

// A balance after a change of `amount` coins, held at the ends of the int range rather than
// wrapping round: a balance at the top stays at the top.
int changed_balance(int balance, int amount);

}  // namespace core

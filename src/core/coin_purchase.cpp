#include "core/coin_purchase.hpp"

#include <climits>

#include "core/level_start.hpp"
#include "core/preference_keys.hpp"
#include "engine/runtime.hpp"

namespace core {

bool can_buy(const engine::runtime& rt, int price, price_rule rule) {
    const int balance = rt.prefs().get_int(keys::coins);
    return rule == price_rule::balance_above_zero ? balance > 0 : balance >= price;
}

std::optional<int> buy(engine::component& buyer, int price, price_rule rule) {
    auto& prefs = buyer.rt().prefs();
    if (!can_buy(buyer.rt(), price, rule)) return std::nullopt;
    // Wide arithmetic: a balance near the bottom of the range stays in range.
    const long long after = static_cast<long long>(prefs.get_int(keys::coins)) - price;
    const int balance = after < INT_MIN ? INT_MIN : int(after);
    prefs.set_int(keys::coins, balance);
    prefs.flush();
    show_balance(buyer, balance);
    return balance;
}

}  // namespace core

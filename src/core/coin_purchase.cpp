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
    const int balance = changed_balance(prefs.get_int(keys::coins), -price);
    prefs.set_int(keys::coins, balance);
    prefs.flush();
    show_balance(buyer, balance);
    return balance;
}

int changed_balance(int balance, int amount) {
    const long long after = static_cast<long long>(balance) + amount;
    return after < INT_MIN ? INT_MIN : after > INT_MAX ? INT_MAX : int(after);
}

}  // namespace core

#include "core/coin_purchase.hpp"

#include <climits>

#include "core/level_start.hpp"
#include "core/preference_keys.hpp"
#include "engine/runtime.hpp"

namespace core {

bool can_buy(const engine::runtime& rt, int price) { return rt.prefs().get_int(keys::coins) >= price; }

std::optional<int> buy(engine::component& buyer, level_end_state& level, int price) {
    auto& prefs = buyer.rt().prefs();
    if (!can_buy(buyer.rt(), price)) return std::nullopt;
    const int balance = changed_balance(prefs.get_int(keys::coins), -price);
    prefs.set_int(keys::coins, balance);
    prefs.flush();
    level.coins_spent_on_hints = changed_balance(level.coins_spent_on_hints, price);
    show_balance(buyer, balance);
    return balance;
}

int changed_balance(int balance, int amount) {
    const long long after = static_cast<long long>(balance) + amount;
    return after < INT_MIN ? INT_MIN : after > INT_MAX ? INT_MAX : int(after);
}

}  // namespace core

#include "rule_checked_store.hpp"

#include <climits>

#include "core/preference_keys.hpp"

namespace monkey {

void rule_checked_store::set_int(std::string_view key, int v) {
    const bool had = has_key(key);
    const int old = get_int(key);
    if (key == core::keys::coins) {
        const long long delta = (long long)v - old;
        if (!had) {
            if (v != core::keys::starting_coins) violation("a fresh balance of " + std::to_string(v));
        } else if (delta == 10) {
            ++rewards_;
        } else if (v == INT_MAX && delta > 0 && delta < 10) {
            ++rewards_;  // a reward on a balance near the top, held there
        } else if (delta != 0 && delta != -10 && delta != -20) {
            violation("coins went from " + std::to_string(old) + " to " + std::to_string(v));
        }
    } else if (key == core::keys::levels_unlocked) {
        if (v < old) violation("LevelsUnlocked went down from " + std::to_string(old) + " to " + std::to_string(v));
        if (v > old + 1) violation("LevelsUnlocked jumped from " + std::to_string(old) + " to " + std::to_string(v));
        if (v < 0 || v >= scene_count_) violation("LevelsUnlocked " + std::to_string(v) + " is outside the scene list");
    }
    inner_->set_int(key, v);
}

}  // namespace monkey

#pragma once
#include <functional>

#include "engine/component.hpp"

namespace core {

// What every level controller keeps about the end of its level.
struct level_end_state {
    bool unlock_pending = true;    // the unlock and the interstitial have not run yet
    bool done = false;             // the end has been handled
    int coins_spent_on_hints = 0;  // in this scene, what its stars are counted from
};

// The start every level shares, in this order:
//   1. the "hideBannerAd" log line;
//   2. the controller's canvas drawn in camera space;
//   3. the stored balance shown on "Text_coins" (a missing label ends the start here, before the
//      level loads, as in every mode);
//   4. "levels_num_unlocked" written as 1 when absent;
//   5. the unlock made pending again;
//   6. `load_level`, the mode's own step (its words, its bank);
//   7. the banner hidden, through the ads hook.
// The mode loads before the banner step, so a level without "ads" still has its words and can
// never end on a stale count. Returns the balance read in step 3.
int start_level(engine::component& controller, level_end_state& end, const std::function<void()>& load_level);

// The coin label's text for a balance.
void show_balance(const engine::component& asker, int balance);

}  // namespace core

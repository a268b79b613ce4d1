#include "core/level_stars.hpp"

#include <algorithm>

#include "core/preference_keys.hpp"

namespace core {

namespace {
// What one letter hint costs in every mode.
constexpr int letter_price = 10;
}  // namespace

int stars_for_hints(int coins_spent_on_hints) {
    if (coins_spent_on_hints <= 0) return 3;
    return coins_spent_on_hints <= letter_price ? 2 : 1;
}

int kept_stars(const engine::preference_store& prefs, int level) {
    const auto key = keys::stars(level);
    // A value no game writes (an edit by hand) shows as what the map can draw.
    return prefs.has_key(key) ? std::clamp(prefs.get_int(key), 0, max_stars) : 0;
}

int keep_stars(engine::preference_store& prefs, int level, int earned) {
    earned = std::clamp(earned, 0, max_stars);
    const auto key = keys::stars(level);
    const int before = prefs.has_key(key) ? prefs.get_int(key) : 0;
    if (earned <= before) return std::min(before, max_stars);
    prefs.set_int(key, earned);
    return earned;
}

int total_stars(const engine::preference_store& prefs, int levels) {
    int total = 0;
    for (int level = 1; level <= levels; ++level) total += kept_stars(prefs, level);
    return total;
}

}  // namespace core

#pragma once
#include "engine/preferences.hpp"

// The stars a level earns, kept under "N_stars_" (N the level's number on the map), which the
// map's buttons show.
namespace core {

inline constexpr int max_stars = 3;

// Three stars for a level solved without a hint, two when its hints cost one letter's price
// (10 coins), one when they cost more (the letter-placement word, at 20, counts as two letters).
int stars_for_hints(int coins_spent_on_hints);

// The stars kept for `level`: 0 until it has been solved.
int kept_stars(const engine::preference_store& prefs, int level);

// Keeps `earned` for `level` unless it already has as many or more: a count once won never falls.
// Returns what it keeps now. The write is left to the caller's flush.
int keep_stars(engine::preference_store& prefs, int level, int earned);

// The stars kept for levels 1 to `levels`, all told.
int total_stars(const engine::preference_store& prefs, int levels);

}  // namespace core

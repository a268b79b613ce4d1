#pragma once
#include "engine/component.hpp"

namespace core {

// What a player feels in the hand, as well as hears.
enum class buzz { word_found, level_won };

// A short vibration for `what`, where the platform has a vibrator and the sound effects are on:
// the sound effects switch stands for both, as a phone's games have it.
void feel(const engine::component& source, buzz what);

}  // namespace core

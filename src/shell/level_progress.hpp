#pragma once
#include <algorithm>

#include "engine/runtime.hpp"

namespace shell {

// "LevelsUnlocked" (the levels passed) held to the levels there are; all of them once the last
// one is won.
inline int clamp_passed(int levels_unlocked, int level_count) {
    return std::max(std::min(levels_unlocked, level_count), 0);
}

// The progress the game records, as the level map shows it: the levels up to `highest_passed`
// passed, the one after it next to play.
struct recorded_progress {
    int highest_passed = 0;
    bool passed(int level) const { return level >= 1 && level <= highest_passed; }
    bool open(int level) const { return level >= 1 && level <= highest_passed + 1; }
};

// How many level scenes the scene list holds: "game1", "game2", ... at indexes 1, 2, ...
int level_scene_count(const engine::runtime& rt);

// "LevelsUnlocked" from the store, held to the level scenes there are.
recorded_progress read_progress(const engine::runtime& rt);

// Every level is passed: the game is finished (the map and Play say so).
bool all_levels_passed(const engine::runtime& rt);

}  // namespace shell

#pragma once
#include <algorithm>

#include "engine/runtime.hpp"

namespace shell {

// "LevelsUnlocked" held to the levels there are: at most one below their count, so the last level
// always shows as the one to play rather than passed; -1 when there are no levels.
inline int clamp_passed(int levels_unlocked, int level_count) {
    return std::min(std::max(levels_unlocked, 0), level_count - 1);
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

}  // namespace shell

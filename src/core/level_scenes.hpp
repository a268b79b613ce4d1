#pragma once
#include <functional>
#include <vector>

#include "engine/scene.hpp"

namespace core {

// The scene entries of a mode's levels 1 to `count`, named by their scene index ("game" + index)
// from `first_index` on; entry n builds level n with `build`.
std::vector<engine::scene_entry> level_scenes(int first_index, int count,
                                              const std::function<void(engine::scene& s, int level)>& build);

}  // namespace core

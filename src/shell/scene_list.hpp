#pragma once
#include <vector>

#include "engine/scene.hpp"

namespace shell {

// The game's scenes in play order: index 0 the menu, then every built mode's levels.
std::vector<engine::scene_entry> scene_list();

}  // namespace shell

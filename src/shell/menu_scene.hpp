#pragma once
#include "engine/scene.hpp"

namespace shell {

// The menu at scene index 0: the splash overlay for five seconds, then the menu canvas with the
// title, the play button, the coin balance, the level grid, the watch-a-video button and the
// loading panel; and the persistent "ads" and "sounds_manager" objects.
void build_menu_scene(engine::scene& scene);

}  // namespace shell

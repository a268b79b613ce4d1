#pragma once
#include "engine/scene.hpp"

namespace shell {

// A small scene of tiles and buttons that exercises the engine until the menu exists.
void build_demo_scene(engine::scene& s);

}  // namespace shell

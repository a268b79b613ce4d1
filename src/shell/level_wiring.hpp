#pragma once
#include "engine/scene.hpp"

namespace shell {

// Binds the shared buttons of every level scene: watch to the ads, music to the music player, and
// next and back to the scene flow through level_flow (on the level's canvas, so it starts before the level controller
// and a fresh install already shows its starting balance in the first level).
void install_level_wiring();

// Adds to a scene being built the persistent objects the menu creates ("ads" with the ads
// manager, "sounds_manager" with the music player) when they do not exist yet, so a level opened
// directly (--scene, a script's load) has working ads, music and next/back buttons.
void add_persistent_objects(engine::scene& scene);

}  // namespace shell

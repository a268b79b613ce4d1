#pragma once

namespace shell {

// Binds the shared buttons of every level scene: watch to the ads, music to the music player, and
// next and back to the scene flow through level_flow (on the level's canvas, so it starts before the level controller
// and a fresh install already shows its starting balance in the first level).
void install_level_wiring();

}  // namespace shell

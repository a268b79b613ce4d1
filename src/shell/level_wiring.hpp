#pragma once

namespace shell {

// Binds the shared buttons of every level scene to the scene flow: next and back go through
// main_lev (on the level's canvas, so it starts before the level controller and a fresh install
// already shows its starting balance in the first level).
void install_level_wiring();

}  // namespace shell

#pragma once
#include <vector>

#include "engine/scene.hpp"
#include "modes/tap_to_spell/content.hpp"

namespace modes::tap_to_spell {

// Builds the scene of one tap-to-spell level from its content: the shared level frame (numbered
// 1 to 25, with the theme), the 20 scattered tiles "1" to "20", the display line "display_text"
// with "clear_button", one word marker "text" + k per word, the "move" and "win" sounds and the
// level controller, with "help_button" and "clear_button" bound to it.
void build_level_scene(engine::scene& scene, int level, const tap_to_spell_content& content);

}  // namespace modes::tap_to_spell

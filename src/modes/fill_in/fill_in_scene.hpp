#pragma once
#include <vector>

#include "engine/scene.hpp"
#include "modes/fill_in/content.hpp"

namespace modes::fill_in {

// Builds the scene of one fill-in level from its content: the shared level frame with the clue as
// its title and the hint button named "10. (2)", the 5 x 7 board of tiles "1" to "35" (cell 1 at
// the top left, so a row's falling numbers read from the right), the selection marks "img1" to
// "img7" behind the word's line, the ten letter buttons "1." to "10.", the clear button
// "10. (1)", the "move" and "win" sounds and the level controller.
void build_level_scene(engine::scene& scene, int level, const fill_in_content& content);

// Where cell n (1 to 35) sits on the board, relative to the board's centre, before the board's
// scale: columns run from the left, rows from the top.
engine::vec2 cell_position(int cell);

}  // namespace modes::fill_in

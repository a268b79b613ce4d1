#pragma once
#include <vector>

#include "engine/scene.hpp"
#include "modes/path/content.hpp"

namespace modes::path {

// Builds the scene of one path-search level from its content: the shared level frame, the 5 x 7
// board of tiles "1" to "35" (cell 1 at the top right, so a row reads from the right), the word
// list with one cover "text" + k per word, the "move" and "win" sounds and the level controller.
void build_level_scene(engine::scene& scene, int level, const path_content& content);

// Where cell n (1 to 35) sits on the board, relative to the board's centre, before the board's
// scale: columns run from the right, rows from the top.
engine::vec2 cell_position(int cell);

}  // namespace modes::path

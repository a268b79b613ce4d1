#pragma once
#include <vector>

#include "core/board_grid.hpp"
#include "engine/scene.hpp"
#include "modes/line_marking/content.hpp"

namespace modes::line_marking {

// Builds the scene of one line-marking level from its content: the shared level frame with the
// level's number and theme, the board of tiles "1" to "35" (with "36" to "42" above cell 1 where
// the level has a sixth row), one line mark "line" + k over each word's cells and one found mark
// "img" + k on its entry in the word list, the "move" and "win" sounds and the level controller.
void build_level_scene(engine::scene& scene, int level, const line_marking_content& content);

// The level's board: cell 1 at the top left, so most horizontal words read from the right as
// Arabic does; the sixth row, where there is one, sits above cell 1's row.
core::board_grid board_of(int level);

// Where a tile of the level sits on the canvas, in canvas units: for scripts that drag a finger.
engine::vec2 tile_centre(int level, int cell);

}  // namespace modes::line_marking

#pragma once
#include <vector>

#include "engine/scene.hpp"
#include "modes/letter_placement/content.hpp"

namespace modes::letter_placement {

// Builds the scene of one letter-placement level from its content: the shared level frame with
// its two hint buttons ("letter_hint_button", "word_hint_button"), the row of slots "slot0" (the
// rightmost) onwards, the tiles "tile0" onwards in two rows below them, the clue cards "clue0"
// onwards in the mode panel and the level controller on the canvas, whose image is the background
// that shows the result.
void build_level_scene(engine::scene& scene, int level, const placement_content& content);

// Where slot i sits on the board, for an answer of `letters` letters: the row is centred and slot 0
// is at the right.
engine::vec2 slot_position(int slot, int letters);
// Where tile i of `count` rests on the board, before its scatter: one row up to six, two above.
engine::vec2 tile_position(int tile, int count);

}  // namespace modes::letter_placement

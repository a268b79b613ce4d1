#pragma once
#include <vector>

#include "engine/scene.hpp"
#include "modes/ordered_word/content.hpp"

namespace modes::ordered_word {

// Builds the scene of one ordered-word level from its content: the shared level frame, the
// crossword board with one cell "p" + n for every cell the level's words fill, and "all_words"
// holding one block per word (hidden until reached), each a ring of five tiles "1" to "5" on their
// slots, with the cursor "mouse", the "move" and "win" sounds and the level controller. The
// letters are dealt onto the tiles when the level starts.
void build_level_scene(engine::scene& scene, int level, const ordered_word_content& content);

// Where a slot of a block sits, relative to the block's centre: slot 1 at the top, the others
// clockwise round the ring.
engine::vec2 slot_position(int slot);

}  // namespace modes::ordered_word

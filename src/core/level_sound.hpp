#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace core {

// A level's sound object ("move", "win"): a child of `parent` with an audio source playing the
// clip of the same name from the runtime's clip library (none when the library lacks it).
engine::game_object& add_level_sound(engine::game_object& parent, const std::string& name, engine::runtime& rt);

// The board modes' two level sounds, "move" and then "win".
void add_board_sounds(engine::game_object& parent, engine::runtime& rt);

}  // namespace core

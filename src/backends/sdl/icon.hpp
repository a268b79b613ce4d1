#pragma once
#include "backends/sdl/shapes.hpp"

namespace sdl {

// The game's icon at `size` x `size` pixels: a gold letter tile carrying a dark star, drawn from
// the sprites' shapes (straight-alpha ARGB8888). The window uses it, and the build renders the
// desktop icons from it, so no picture file is kept in the source.
sprite_pixels draw_game_icon(int size);

}  // namespace sdl

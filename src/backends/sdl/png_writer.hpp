#pragma once
#include <SDL.h>

#include <string>

namespace sdl {

// Writes a surface as an 8-bit RGB PNG, compressed for speed rather than size: screenshots are for
// looking at. Throws sdl_error naming the file when it cannot be written.
void write_png(SDL_Surface* surface, const std::string& path);

}  // namespace sdl

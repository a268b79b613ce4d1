// Writes the game's icon as a PNG: huroof_render_icon SIZE FILE. The build renders the desktop
// icons with it at the usual sizes.
#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "backends/sdl/icon.hpp"
#include "icon_size.hpp"

int main(int argc, char** argv) {
    const int size = icon_size_from_args(argc, argv, "huroof_render_icon");
    if (size == 0) return 2;
    auto icon = sdl::draw_game_icon(size);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface || IMG_SavePNG(surface, argv[2]) != 0) {
        std::cerr << "huroof_render_icon: cannot write " << argv[2] << ": " << SDL_GetError() << "\n";
        if (surface) SDL_FreeSurface(surface);
        return 1;
    }
    SDL_FreeSurface(surface);
    return 0;
}

// Writes the game's icon as a PNG: huroof_render_icon SIZE FILE. The build renders the desktop
// icons with it at the usual sizes.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <string_view>

#include "backends/sdl/icon.hpp"

int main(int argc, char** argv) {
    int size = 0;
    if (argc == 3) {
        const std::string_view s = argv[1];
        std::from_chars(s.data(), s.data() + s.size(), size);
    }
    if (size < 16 || size > 1024) {
        std::cerr << "usage: huroof_render_icon SIZE FILE   (SIZE 16 to 1024)\n";
        return 2;
    }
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

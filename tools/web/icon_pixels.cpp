// Writes the game's icon as raw RGBA bytes (straight alpha), row by row, for the web build's
// finishing step to turn into PNGs: huroof_icon_pixels SIZE FILE. Built for node with the page,
// so the page's icons come from the same shapes as the window's and the desktop's.
#include <cstdio>
#include <iostream>
#include <vector>

#include "backends/sdl/icon.hpp"
#include "icon_size.hpp"

int main(int argc, char** argv) {
    const int size = icon_size_from_args(argc, argv, "huroof_icon_pixels");
    if (size == 0) return 2;
    const auto icon = sdl::draw_game_icon(size);
    std::vector<unsigned char> rgba;
    rgba.reserve(icon.argb.size() * 4);
    for (const auto p : icon.argb) {
        rgba.push_back((unsigned char)(p >> 16));
        rgba.push_back((unsigned char)(p >> 8));
        rgba.push_back((unsigned char)p);
        rgba.push_back((unsigned char)(p >> 24));
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    bool ok = f && !rgba.empty() && std::fwrite(rgba.data(), 1, rgba.size(), f) == rgba.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::cerr << "huroof_icon_pixels: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

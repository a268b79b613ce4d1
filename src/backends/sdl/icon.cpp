#include "backends/sdl/icon.hpp"

#include <algorithm>

namespace sdl {

sprite_pixels draw_game_icon(int size) {
    sprite_pixels out;
    out.width = out.height = size;
    out.argb.assign(std::size_t(size) * std::size_t(size), 0);
    // The tile's corners and shading are drawn at the scale of a 128-unit tile.
    const float unit = float(size) / 128.f;
    auto tile = draw_sprite("tile", size, size, unit);
    const int star_size = std::max(1, size * 15 / 32);
    auto star = draw_sprite("star", star_size, star_size, unit);
    if (!tile || !star) return out;
    const float gold[3] = {240, 190, 80}, ink[3] = {70, 40, 30};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float a = float(tile->alpha(x, y)) / 255.f;
            const float s = float(tile->shade(x, y)) / 255.f;
            float c[3] = {gold[0] * s, gold[1] * s, gold[2] * s};
            const int sx = x - (size - star->width) / 2, sy = y - (size - star->height) / 2 - size / 32;
            if (sx >= 0 && sy >= 0 && sx < star->width && sy < star->height) {
                const float sa = float(star->alpha(sx, sy)) / 255.f;
                for (int i = 0; i < 3; ++i) c[i] = ink[i] * sa + c[i] * (1 - sa);
                a = sa + a * (1 - sa);
            }
            auto b = [](float v) { return std::uint32_t(std::clamp(v, 0.f, 255.f)); };
            out.argb[std::size_t(y) * std::size_t(size) + std::size_t(x)] =
                b(a * 255.f) << 24 | b(c[0]) << 16 | b(c[1]) << 8 | b(c[2]);
        }
    }
    return out;
}

}  // namespace sdl

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace sdl {

// A sprite as drawn from signed-distance shapes: straight-alpha ARGB8888, greyscale (r = g = b)
// so the widget's tint colors it by multiplication.
struct sprite_pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::uint8_t alpha(int x, int y) const { return std::uint8_t(argb[std::size_t(y) * width + x] >> 24); }
    std::uint8_t shade(int x, int y) const { return std::uint8_t(argb[std::size_t(y) * width + x] >> 16); }
};

// The sprites the game's scenes name; "" (a plain filled rect) is drawn without a sprite.
std::span<const std::string_view> sprite_names();
bool is_sprite_name(std::string_view name);

// Draws `name` filling a width x height pixel rect, anti-aliased. `unit` is the number of pixels
// per canvas unit, so corner radii and shadows keep their look at any window size. Unknown names
// give nothing.
std::optional<sprite_pixels> draw_sprite(std::string_view name, int width, int height, float unit = 1.f);

}  // namespace sdl

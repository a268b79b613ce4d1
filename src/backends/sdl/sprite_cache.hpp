#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/lru_cache.hpp"
#include "backends/sdl/shapes.hpp"

namespace sdl {

// Sprite textures drawn from their shapes at the exact pixel size they are shown at, so every
// blit is one to one and edges stay crisp at any window size. The tint is baked into the texture:
// color modulation is the slowest blit of SDL's software renderer, and a tile's tint changes far
// less often than it is drawn. Shapes (greyscale) and tinted textures are kept in two bounded
// caches, so a new tint costs a multiply, not a new drawing.
class sprite_cache {
public:
    explicit sprite_cache(SDL_Renderer* renderer, std::size_t max_bytes = std::size_t(96) << 20);

    // Null for a name that is not a sprite.
    SDL_Texture* get(std::string_view name, int width, int height, float unit, SDL_Color tint);

    // Draws the shape get() would need and tints its pixels, without making a texture: a cache
    // made without a renderer does this on a thread of its own, and another cache adopts the
    // result, so that get() only makes the texture.
    void prepare(std::string_view name, int width, int height, float unit, SDL_Color tint);
    // Takes over what `other` has prepared, leaving it empty.
    void adopt(sprite_cache& other);

    std::uint64_t rasterized() const { return rasterized_; }  // shapes drawn so far
    std::size_t bytes() const { return shapes_.bytes() + textures_.bytes(); }
    void clear();

private:
    // key_ is the shape's key, then (in get) its tint; shape_key_size_ the shape's part.
    void set_shape_key(std::string_view name, int width, int height, float unit);
    sprite_pixels* draw(std::string_view name, int width, int height, float unit);
    // Straight alpha: the tint multiplies the shade, the coverage stays.
    static std::vector<std::uint32_t> tinted(const sprite_pixels& s, SDL_Color tint);

    SDL_Renderer* renderer_;
    lru_cache<sprite_pixels> shapes_;
    lru_cache<SDL_Texture*> textures_;
    // Pixels prepared for textures not made yet, by the textures' keys; each goes once used.
    std::unordered_map<std::string, std::vector<std::uint32_t>> tinted_;
    std::uint64_t rasterized_ = 0;
    std::string key_;
    std::size_t shape_key_size_ = 0;
};

}  // namespace sdl

#pragma once
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sdl {

// Sprite textures drawn from their shapes at the exact pixel size they are shown at, so every
// blit is one to one and edges stay crisp at any window size. Bounded, least recently used first
// out; a size seen once (a tile mid-animation) costs one drawing.
class sprite_cache {
public:
    explicit sprite_cache(SDL_Renderer* renderer, std::size_t max_bytes = std::size_t(96) << 20);
    ~sprite_cache();
    sprite_cache(const sprite_cache&) = delete;
    sprite_cache& operator=(const sprite_cache&) = delete;

    // Null for a name that is not a sprite.
    SDL_Texture* get(std::string_view name, int width, int height, float unit);

    std::uint64_t rasterized() const { return rasterized_; }
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    struct node {
        std::string key;
        SDL_Texture* texture;
        std::size_t bytes;
    };
    SDL_Renderer* renderer_;
    std::size_t max_bytes_;
    std::list<node> lru_;
    std::unordered_map<std::string_view, std::list<node>::iterator> map_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterized_ = 0;
    std::string scratch_;
};

}  // namespace sdl

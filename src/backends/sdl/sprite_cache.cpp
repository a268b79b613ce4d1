#include "backends/sdl/sprite_cache.hpp"

#include <cmath>
#include <cstdio>

#include "backends/sdl/shapes.hpp"
#include "engine/log.hpp"

namespace sdl {

sprite_cache::sprite_cache(SDL_Renderer* renderer, std::size_t max_bytes)
    : renderer_(renderer), max_bytes_(max_bytes) {}

sprite_cache::~sprite_cache() { clear(); }

void sprite_cache::clear() {
    for (auto& n : lru_) SDL_DestroyTexture(n.texture);
    lru_.clear();
    map_.clear();
    bytes_ = 0;
}

SDL_Texture* sprite_cache::get(std::string_view name, int width, int height, float unit) {
    char head[32];
    const int n = std::snprintf(head, sizeof head, "%dx%d@%.3f/", width, height, double(unit));
    scratch_.assign(head, std::size_t(n));
    scratch_.append(name);
    if (auto it = map_.find(scratch_); it != map_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->texture;
    }
    auto pixels = draw_sprite(name, width, height, unit);
    if (!pixels) return nullptr;
    ++rasterized_;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        engine::log_warning("cannot make the sprite texture '" + std::string(name) + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels->argb.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const std::size_t size = std::size_t(width) * std::size_t(height) * 4;
    lru_.push_front({scratch_, t, size});
    map_.emplace(lru_.front().key, lru_.begin());
    bytes_ += size;
    while (lru_.size() > 1 && bytes_ > max_bytes_) {
        node& last = lru_.back();
        bytes_ -= last.bytes;
        SDL_DestroyTexture(last.texture);
        map_.erase(last.key);
        lru_.pop_back();
    }
    return t;
}

}  // namespace sdl

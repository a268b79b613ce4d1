#include "backends/sdl/sprite_cache.hpp"

#include <cstdio>
#include <vector>

#include "engine/log.hpp"

namespace sdl {

sprite_cache::sprite_cache(SDL_Renderer* renderer, std::size_t max_bytes)
    : renderer_(renderer),
      shapes_(max_bytes / 2, 4096),
      textures_(max_bytes / 2, 4096, [](SDL_Texture*& t) { SDL_DestroyTexture(t); }) {}

void sprite_cache::clear() {
    textures_.clear();
    shapes_.clear();
    tinted_.clear();
}

void sprite_cache::set_shape_key(std::string_view name, int width, int height, float unit) {
    char head[48];
    const int n = std::snprintf(head, sizeof head, "%dx%d@%.3f/", width, height, double(unit));
    key_.assign(head, std::size_t(n));
    key_.append(name);
    shape_key_size_ = key_.size();
}

sprite_pixels* sprite_cache::draw(std::string_view name, int width, int height, float unit) {
    auto pixels = draw_sprite(name, width, height, unit);
    if (!pixels) return nullptr;
    ++rasterized_;
    const std::size_t bytes = pixels->argb.size() * 4;
    return &shapes_.insert(key_.substr(0, shape_key_size_), std::move(*pixels), bytes);
}

std::vector<std::uint32_t> sprite_cache::tinted(const sprite_pixels& s, SDL_Color tint) {
    std::vector<std::uint32_t> out(s.argb.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t v = s.argb[i];
        const std::uint32_t shade = (v >> 16) & 255;
        const auto mul = [&](std::uint8_t c) { return (shade * c + 127) / 255; };
        out[i] = (v & 0xff000000u) | mul(tint.r) << 16 | mul(tint.g) << 8 | mul(tint.b);
    }
    return out;
}

void sprite_cache::prepare(std::string_view name, int width, int height, float unit, SDL_Color tint) {
    set_shape_key(name, width, height, unit);
    sprite_pixels* s = shapes_.find(key_);
    if (!s && !(s = draw(name, width, height, unit))) return;
    append_color_key(key_, tint);
    if (!tinted_.contains(key_)) tinted_.emplace(key_, tinted(*s, tint));
}

void sprite_cache::adopt(sprite_cache& other) {
    shapes_.absorb(other.shapes_);
    tinted_.merge(other.tinted_);
    other.tinted_.clear();
}

SDL_Texture* sprite_cache::get(std::string_view name, int width, int height, float unit, SDL_Color tint) {
    set_shape_key(name, width, height, unit);
    append_color_key(key_, tint);
    // Looked up either way: a sprite in use stays recent in both caches.
    sprite_pixels* s = shapes_.find(std::string_view(key_).substr(0, shape_key_size_));
    if (auto* t = textures_.find(key_)) return *t;
    if (!s && !(s = draw(name, width, height, unit))) return nullptr;

    std::vector<std::uint32_t> pixels;
    if (auto ready = tinted_.extract(key_))
        pixels = std::move(ready.mapped());
    else
        pixels = tinted(*s, tint);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        engine::log_warning("cannot make the sprite texture '" + std::string(name) + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return textures_.insert(key_, t, pixels.size() * 4);
}

}  // namespace sdl

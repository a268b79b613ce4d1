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
}

SDL_Texture* sprite_cache::get(std::string_view name, int width, int height, float unit, SDL_Color tint) {
    char head[48];
    const int n = std::snprintf(head, sizeof head, "%dx%d@%.3f/", width, height, double(unit));
    key_.assign(head, std::size_t(n));
    key_.append(name);
    const std::size_t shape_key_size = key_.size();
    char color[16];
    const int cn = std::snprintf(color, sizeof color, "#%02x%02x%02x", tint.r, tint.g, tint.b);
    key_.append(color, std::size_t(cn));
    const std::string_view shape_key(key_.data(), shape_key_size);
    // Looked up either way: a sprite in use stays recent in both caches.
    sprite_pixels* s = shapes_.find(shape_key);
    if (auto* t = textures_.find(key_)) return *t;
    if (!s) {
        auto pixels = draw_sprite(name, width, height, unit);
        if (!pixels) return nullptr;
        ++rasterized_;
        const std::size_t bytes = pixels->argb.size() * 4;
        s = &shapes_.insert(std::string(shape_key), std::move(*pixels), bytes);
    }

    // Straight alpha: the tint multiplies the shade, the coverage stays.
    std::vector<std::uint32_t> tinted(s->argb.size());
    for (std::size_t i = 0; i < tinted.size(); ++i) {
        const std::uint32_t v = s->argb[i];
        const std::uint32_t shade = (v >> 16) & 255;
        const auto mul = [&](std::uint8_t c) { return (shade * c + 127) / 255; };
        tinted[i] = (v & 0xff000000u) | mul(tint.r) << 16 | mul(tint.g) << 8 | mul(tint.b);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        engine::log_warning("cannot make the sprite texture '" + std::string(name) + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, tinted.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return textures_.insert(key_, t, tinted.size() * 4);
}

}  // namespace sdl

#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/sdl/fonts.hpp"
#include "engine/ui.hpp"

namespace sdl {

// The two faces, opened once; each use sets the pixel size it needs.
class font_set {
public:
    // Throws font_error when a file cannot be opened, or when the letters font lacks the Arabic
    // presentation forms the shaper produces (a title font that lacks them gives way to the
    // letters font).
    explicit font_set(const font_paths& paths);
    ~font_set();
    font_set(const font_set&) = delete;
    font_set& operator=(const font_set&) = delete;

    TTF_Font* at(engine::font_face face, int pixels);
    const font_paths& paths() const { return paths_; }

private:
    struct slot {
        TTF_Font* font = nullptr;
        int pixels = 0;
    };
    font_paths paths_;
    slot letters_, title_;
};

// Code points the letters font must have: isolated, initial, medial and final presentation forms
// and the lam-alef ligatures.
bool has_arabic_presentation_forms(TTF_Font* font);

// Rendered strings as textures, white on transparent (the colour is applied when drawn, so a
// colour change costs nothing). Keyed by face, pixel size, the width to fit and the text; bounded,
// least recently used first out.
class text_cache {
public:
    struct entry {
        SDL_Texture* texture = nullptr;  // null: the string could not be rendered
        int width = 0, height = 0;
        int pixels = 0;  // the size used, after shrinking to fit
    };

    text_cache(SDL_Renderer* renderer, font_set& fonts, std::size_t max_bytes = std::size_t(48) << 20,
               std::size_t max_entries = 2048);
    ~text_cache();
    text_cache(const text_cache&) = delete;
    text_cache& operator=(const text_cache&) = delete;

    // `text` at `pixels`, shrunk until it is at most `max_width` wide when that is above 0.
    const entry& get(engine::font_face face, int pixels, int max_width, std::string_view text);

    std::uint64_t rasterized() const { return rasterized_; }  // strings drawn by SDL_ttf so far
    std::size_t size() const { return map_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    struct node {
        std::string key;
        entry value;
    };
    entry render(engine::font_face face, int pixels, int max_width, const std::string& text);
    void evict();

    SDL_Renderer* renderer_;
    font_set& fonts_;
    std::size_t max_bytes_, max_entries_;
    std::list<node> lru_;  // most recent first
    std::unordered_map<std::string_view, std::list<node>::iterator> map_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterized_ = 0;
    std::string scratch_;
};

}  // namespace sdl

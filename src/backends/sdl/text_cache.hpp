#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/lru_cache.hpp"
#include "backends/sdl/text_layout.hpp"
#include "engine/ui.hpp"

namespace sdl {

// The faces, opened once; each use sets the pixel size it needs.
class font_set {
public:
    // Throws font_error when a file cannot be opened, or when the letters font lacks an Arabic
    // letter (a title font that lacks one gives way to the letters font).
    explicit font_set(const font_paths& paths);
    ~font_set();
    font_set(const font_set&) = delete;
    font_set& operator=(const font_set&) = delete;

    TTF_Font* at(engine::font_face face, int pixels);
    // The face for code points the others lack, at that size; null when none is installed.
    TTF_Font* fallback(int pixels);
    const font_paths& paths() const { return paths_; }

private:
    struct slot {
        TTF_Font* font = nullptr;
        int pixels = 0;
    };
    font_paths paths_;
    slot letters_, title_, heading_, fallback_;
};

// The first Arabic letter (U+0621 to U+064A, the letters tiles hold) that `font` cannot draw, or 0
// when it has them all. Joining, ligatures and marks come from the font's own rules at draw time.
char32_t missing_arabic_letter(TTF_Font* font);

// Rendered strings as textures. A string is logical text, keyed as given: it is laid out in bidi
// runs, each shaped by HarfBuzz through SDL_ttf, once per face, pixel size and width to fit. Its
// coverage is kept (cropped to the ink) and colored into a texture per color, since color
// modulation is the slowest blit of SDL's software renderer. Both caches are bounded, least
// recently used first out, so an unchanged label is never laid out or drawn again and a
// recolored one costs a multiply.
class text_cache {
public:
    struct entry {
        SDL_Texture* texture = nullptr;  // the ink only; null when there is none to draw
        int width = 0, height = 0;       // the whole line box, for alignment
        SDL_Rect ink{};                  // where the texture sits in the line box
        int pixels = 0;                  // the size used, after shrinking to fit
    };

    text_cache(SDL_Renderer* renderer, font_set& fonts, std::size_t max_bytes = std::size_t(48) << 20,
               std::size_t max_entries = 2048);
    text_cache(const text_cache&) = delete;
    text_cache& operator=(const text_cache&) = delete;

    // `text` at `pixels` in `color` (its alpha is applied when drawing), shrunk until it is at
    // most `max_width` wide when that is above 0.
    const entry& get(engine::font_face face, int pixels, int max_width, std::string_view text,
                     SDL_Color color = {255, 255, 255, 255});

    // Lays out and rasterizes `text` as get() would and keeps it, with its pixels in `color`, for
    // get(), which then only makes the texture: a cache made without a renderer does this on a
    // thread of its own (with a font set of its own), and another cache adopts the result.
    void prepare(engine::font_face face, int pixels, int max_width, std::string_view text, SDL_Color color);
    // Takes over what `other` has prepared, leaving it empty.
    void adopt(text_cache& other);

    std::uint64_t rasterized() const { return rasterized_; }  // strings drawn by SDL_ttf so far
    std::size_t size() const { return rasters_.size(); }      // strings kept
    std::size_t bytes() const { return rasters_.bytes() + textures_.bytes(); }
    void clear();

private:
    struct raster {
        std::vector<std::uint8_t> coverage;  // ink.w x ink.h
        int width = 0, height = 0;
        SDL_Rect ink{};
        int pixels = 0;
    };
    raster render(engine::font_face face, int pixels, int max_width, const std::string& text);
    // key_ is the raster's key, then (in get) its color; raster_key_size_ the raster's part.
    void set_raster_key(engine::font_face face, int pixels, int max_width, std::string_view text);
    raster& rasterize(engine::font_face face, int pixels, int max_width, std::string_view text);
    // A texture's pixels: the coverage as alpha, the color in every pixel.
    static std::vector<std::uint32_t> colored(const raster& r, SDL_Color color);
    // Sets `run`'s direction and script on its font at `pixels` and returns that font.
    TTF_Font* font_for(const text_run& run, engine::font_face face, int pixels);
    int line_width(const std::vector<text_run>& runs, engine::font_face face, int pixels);
    SDL_Surface* draw_line(const std::vector<text_run>& runs, engine::font_face face, int pixels);

    SDL_Renderer* renderer_;
    font_set& fonts_;
    lru_cache<raster> rasters_;
    lru_cache<entry> textures_;
    // Pixels prepared for textures not made yet, by the textures' keys; each goes once used.
    std::unordered_map<std::string, std::vector<std::uint32_t>> colored_;
    std::uint64_t rasterized_ = 0;
    std::string key_;
    std::size_t raster_key_size_ = 0;
    entry none_;
};

}  // namespace sdl

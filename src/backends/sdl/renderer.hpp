#pragma once
#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>

#include "backends/sdl/sprite_cache.hpp"
#include "backends/sdl/text_cache.hpp"
#include "backends/sdl/viewport.hpp"
#include "engine/draw_list.hpp"

namespace sdl {

// Draws the engine's draw list with an SDL renderer (hardware in a window, software offscreen):
// the canvas letterboxed into the output, sprites from the sprite cache tinted by colour
// modulation, text from the text cache, rotation about each rect's centre, clip rects.
class sdl_renderer : public engine::frame_renderer {
public:
    sdl_renderer(SDL_Renderer* renderer, font_set& fonts);

    // Clears, draws the list and presents.
    void render(const engine::draw_list& list) override;
    // Clears and draws without presenting.
    void draw(const engine::draw_list& list);

    const viewport& view() const { return view_; }
    text_cache& texts() { return texts_; }
    sprite_cache& sprites() { return sprites_; }
    std::uint64_t frames() const { return frames_; }
    SDL_Renderer* handle() const { return renderer_; }

    // The colour of the bars around the canvas.
    SDL_Color bars{12, 9, 18, 255};

private:
    void draw_image(const engine::draw_command& d);
    void draw_text(const engine::draw_command& d);
    void fill(const engine::draw_command& d, SDL_Rect r);
    bool clip_for(const engine::draw_command& d);
    bool covers_content(const engine::draw_command& d) const;

    SDL_Renderer* renderer_;
    text_cache texts_;
    sprite_cache sprites_;
    viewport view_;
    SDL_Rect content_{};
    SDL_Rect clip_{};
    std::uint64_t frames_ = 0;
    std::set<std::string, std::less<>> unknown_sprites_;
};

}  // namespace sdl

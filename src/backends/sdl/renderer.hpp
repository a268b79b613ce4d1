#pragma once
#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "backends/sdl/dirty_region.hpp"
#include "backends/sdl/sprite_cache.hpp"
#include "backends/sdl/text_cache.hpp"
#include "backends/sdl/viewport.hpp"
#include "engine/draw_list.hpp"

namespace sdl {

// Draws the engine's draw list with an SDL renderer (hardware in a window, software offscreen or
// on the window's surface): the canvas letterboxed into the output, sprites from the sprite cache
// tinted by color modulation, text from the text cache, rotation about each rect's centre, clip
// rects.
//
// Each frame is compared with the one before: a frame that draws the same list draws nothing and
// presents nothing. Where the output keeps its pixels between presents (a surface, the window's
// surface), only the areas that changed are drawn again and presented; elsewhere (GL, whose back
// buffer is undefined after a present) a changed frame is drawn whole.
class sdl_renderer : public engine::frame_renderer {
public:
    enum class output {
        redrawn,         // every changed frame drawn whole and presented whole (GL)
        kept,            // a surface that keeps its pixels; present does nothing more
        window_surface,  // the window's own surface: changed areas pushed to the screen only
    };

    sdl_renderer(SDL_Renderer* renderer, font_set& fonts, output kind = output::redrawn, SDL_Window* window = nullptr);

    // Draws what changed since the last frame, and presents it.
    void render(const engine::draw_list& list) override;
    // Clears and draws the whole list without presenting (screenshots).
    void draw(const engine::draw_list& list);
    // The output lost its pixels (an exposed window): the next frame is drawn and presented whole.
    void invalidate() { whole_ = true; }

    const viewport& view() const { return view_; }
    text_cache& texts() { return texts_; }
    sprite_cache& sprites() { return sprites_; }
    std::uint64_t frames() const { return frames_; }      // render() calls
    std::uint64_t presents() const { return presents_; }  // frames that changed the picture
    // Output pixels drawn again by the last frame (0 when it changed nothing).
    std::int64_t last_drawn_pixels() const { return last_pixels_; }
    SDL_Renderer* handle() const { return renderer_; }

    // The color of the bars around the canvas.
    SDL_Color bars{12, 9, 18, 255};

private:
    // A command as last drawn: its strings copied (the widgets' may change or go), and the area of
    // the output it may touch.
    struct drawn {
        engine::draw_command command;
        SDL_Rect clip{};    // its clip rect in output pixels, within the canvas
        SDL_Rect bounds{};  // empty when it draws nothing
    };

    void record(const engine::draw_list& list);
    // Marks what differs between the last frame and this one; false when nothing does.
    bool find_changes();
    void clear_output(int w, int h);
    void paint_all();
    void paint_region(const SDL_Rect& area);
    // Draws one command (paint) or only measures it, and returns the output pixels it may touch.
    SDL_Rect draw_command(const engine::draw_command& d, bool paint);
    SDL_Rect draw_image(const engine::draw_command& d, bool paint);
    SDL_Rect draw_text(const engine::draw_command& d, bool paint);
    void fill(const engine::draw_command& d, SDL_Rect r);
    SDL_Rect clip_of(const engine::draw_command& d) const;
    void set_clip(const SDL_Rect& r);
    bool covers_content(const engine::draw_command& d) const;
    void present(bool whole);

    SDL_Renderer* renderer_;
    output output_;
    SDL_Window* window_;
    text_cache texts_;
    sprite_cache sprites_;
    viewport view_;
    SDL_Rect content_{};
    SDL_Rect clip_{};
    int output_w_ = -1, output_h_ = -1;
    SDL_Surface* window_surface_ = nullptr;  // the surface last drawn into (window_surface output)
    bool whole_ = true;                      // the next frame draws and presents everything
    // This frame's commands and the last frame's, with their strings; swapped every frame.
    std::vector<drawn> now_, before_;
    // (vectors, not strings: a short string's characters live in the object and move with a swap)
    std::vector<char> now_strings_, before_strings_;
    dirty_region dirty_;
    std::uint64_t frames_ = 0, presents_ = 0;
    std::int64_t last_pixels_ = 0;
    std::set<std::string, std::less<>> unknown_sprites_;
};

}  // namespace sdl

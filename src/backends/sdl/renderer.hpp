#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <span>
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
// presents nothing. Only the areas that changed are drawn again: where the output keeps its pixels
// between presents (a surface, the window's surface, a GL back buffer the platform keeps) they are
// drawn there; on GL and GLES whose back buffer is undefined after a present (GLX, WebGL) they are
// drawn into a texture that holds the picture, which is then copied to the back buffer whole. A
// renderer without render targets draws every changed frame whole.
class sdl_renderer : public engine::frame_renderer {
public:
    enum class output {
        redrawn,         // every changed frame drawn whole and presented whole
        layered,         // changed areas drawn into the picture's texture, copied whole and presented
        retained,        // GL whose back buffer is kept (see keep_back_buffer): changed areas drawn
                         // into it, then presented
        kept,            // a surface that keeps its pixels; present does nothing more
        window_surface,  // the window's own surface: changed areas pushed to the screen only
    };

    sdl_renderer(SDL_Renderer* renderer, font_set& fonts, output kind = output::redrawn, SDL_Window* window = nullptr);
    ~sdl_renderer() override;
    sdl_renderer(const sdl_renderer&) = delete;
    sdl_renderer& operator=(const sdl_renderer&) = delete;

    // Draws what changed since the last frame, and presents it.
    void render(const engine::draw_list& list) override;
    // Clears and draws the whole list without presenting (screenshots).
    void draw(const engine::draw_list& list);
    // The output lost its pixels (an exposed window): the next frame is drawn and presented whole.
    void invalidate() { whole_ = true; }
    // A retained output whose presents put areas of its back buffer on the screen instead of
    // swapping (see keep_back_buffer); unset, a present swaps.
    void show_areas_with(std::function<void(std::span<const SDL_Rect>, int output_height)> show) {
        show_areas_ = std::move(show);
    }
    // Rasterizes the strings (into `texts`, unless null) and the sprites (into `sprites`, unless
    // null) that `list` draws into an output of that size, into caches made without a renderer
    // (see text_cache::prepare): a first frame's slowest work, done before there is a renderer to
    // draw with. A renderer's caches adopt what they hold.
    static void rasterize_ahead(const engine::draw_list& list, int output_w, int output_h, text_cache* texts,
                                sprite_cache* sprites);

    const viewport& view() const { return view_; }
    text_cache& texts() { return texts_; }
    sprite_cache& sprites() { return sprites_; }
    std::uint64_t frames() const { return frames_; }      // render() calls
    std::uint64_t presents() const { return presents_; }  // frames that changed the picture
    // Output pixels drawn again by the last frame (0 when it changed nothing).
    std::int64_t last_drawn_pixels() const { return last_pixels_; }
    SDL_Renderer* handle() const { return renderer_; }
    output kind() const { return output_; }
    bool shows_areas() const { return bool(show_areas_); }
    // The texture that holds the picture of a layered output (null before the first frame, and for
    // other outputs): what a present copies to the screen.
    SDL_Texture* layer() const { return layer_; }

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
    // This frame's changed areas, within the canvas.
    std::vector<SDL_Rect> changed_areas() const;
    // Makes the layer the target, (re)made at the output's size; false when it cannot be made,
    // and the output is then drawn whole from then on.
    bool target_layer();
    void show_layer();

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
    SDL_Texture* layer_ = nullptr;           // the picture (layered output)
    int layer_w_ = 0, layer_h_ = 0;
    bool whole_ = true;  // the next frame draws and presents everything
    // This frame's commands and the last frame's, with their strings; swapped every frame.
    std::vector<drawn> now_, before_;
    // (vectors, not strings: a short string's characters live in the object and move with a swap)
    std::vector<char> now_strings_, before_strings_;
    dirty_region dirty_;
    std::uint64_t frames_ = 0, presents_ = 0;
    std::int64_t last_pixels_ = 0;
    std::set<std::string, std::less<>> unknown_sprites_;
    std::function<void(std::span<const SDL_Rect>, int)> show_areas_;
};

}  // namespace sdl

#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/handles.hpp"
#include "backends/sdl/renderer.hpp"
#include "backends/sdl/sdl_system.hpp"
#include "backends/sdl/text_cache.hpp"
#include "engine/runtime.hpp"

namespace sdl {

// A software renderer drawing into a surface, with no display: screenshots, tests, benchmarks.
class offscreen {
public:
    // Throws sdl_error or font_error.
    offscreen(int width, int height, const font_paths& fonts);
    ~offscreen();
    offscreen(const offscreen&) = delete;
    offscreen& operator=(const offscreen&) = delete;

    sdl_renderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_.get(); }
    // The pixel at (x, y) of what was drawn last.
    SDL_Color pixel(int x, int y) const;

    // Draws the runtime's current objects and writes the picture as a PNG; throws sdl_error naming
    // the file when it cannot be written.
    void screenshot(const engine::runtime& rt, const std::string& path);
    void save_png(const std::string& path) const;

private:
    sdl_system system_;
    surface_handle surface_;
    renderer_handle sdl_;
    std::unique_ptr<font_set> fonts_;
    std::unique_ptr<sdl_renderer> renderer_;
};

// One of SDL's GL renderers ("opengl", "opengles2": what phones and browsers draw with) on a
// hidden window of SDL's offscreen video driver, with no display: tests and benchmarks of the GL
// path.
class offscreen_gl {
public:
    // Throws sdl_error when that renderer cannot be had, font_error for the fonts.
    offscreen_gl(int width, int height, const font_paths& fonts, const std::string& driver,
                 sdl_renderer::output kind = sdl_renderer::output::layered);
    ~offscreen_gl();
    offscreen_gl(const offscreen_gl&) = delete;
    offscreen_gl& operator=(const offscreen_gl&) = delete;

    sdl_renderer& renderer() { return *renderer_; }
    // Makes the renderer's GL context current: SDL's GLES2 renderer sets its render target and
    // reads pixels in whichever context is current, so with two of these in a thread each must be
    // made current before it is used.
    void make_current() const;
    // What the window shows, ARGB8888, row by row: its back buffer, which a present leaves as it
    // was (the window is a pbuffer), so after render() what was presented, after draw() what was
    // drawn.
    std::vector<std::uint32_t> pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct window_deleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct renderer_deleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    sdl_system system_;
    int width_, height_;
    std::unique_ptr<SDL_Window, window_deleter> window_;
    std::unique_ptr<SDL_Renderer, renderer_deleter> sdl_;
    SDL_GLContext context_ = nullptr;  // the renderer's
    std::unique_ptr<font_set> fonts_;
    std::unique_ptr<sdl_renderer> renderer_;
};

}  // namespace sdl

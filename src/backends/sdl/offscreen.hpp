#pragma once
#include <SDL.h>

#include <memory>
#include <string>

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

}  // namespace sdl

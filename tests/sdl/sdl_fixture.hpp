#pragma once
// Shared setup for the SDL backend's tests: a runtime holding one scene built by the test, drawn
// offscreen by the software renderer, with helpers to read what was drawn.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace sdl_test {

struct drawn_scene {
    engine::runtime rt;
    std::unique_ptr<sdl::offscreen> target;

    drawn_scene(std::function<void(engine::scene&)> build, int width = 1080, int height = 1920) {
        rt.set_scene_list({{"test", std::move(build)}});
        rt.load_scene_now(0);
        target = std::make_unique<sdl::offscreen>(width, height, sdl::find_fonts());
        rt.set_renderer(&target->renderer());
    }
    ~drawn_scene() { rt.set_renderer(nullptr); }
    void frame() { rt.frame(1.0 / 60.0); }
    SDL_Color at(int x, int y) const { return target->pixel(x, y); }
    std::uint64_t texts_rasterized() { return target->renderer().texts().rasterized(); }
};

// A root object covering the canvas with a plain background, as every scene has.
inline engine::game_object& canvas_root(engine::scene& s, engine::color32 background = {0, 0, 0, 255}) {
    auto& root = s.create("Canvas");
    root.add<engine::canvas>();
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    root.add<engine::image>("", background);
    return root;
}

inline int brightness(SDL_Color c) { return (c.r + c.g + c.b) / 3; }

// The drawn picture as brightness values, row by row (one read instead of a call per pixel).
struct grey_image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> v;
    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[std::size_t(y) * w + x]; }
};
inline grey_image read_grey(const sdl::offscreen& o) {
    o.pixel(0, 0);  // flushes the renderer's queue
    SDL_Surface* s = o.surface();
    grey_image g{s->w, s->h, std::vector<std::uint8_t>(std::size_t(s->w) * s->h)};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            g.v[std::size_t(y) * s->w + x] = std::uint8_t((((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3);
        }
    return g;
}

// Bounding box of the pixels brighter than `threshold` inside a region; w = 0 when none.
inline SDL_Rect ink_box(const grey_image& g, SDL_Rect region, int threshold = 100) {
    int x0 = region.x + region.w, y0 = region.y + region.h, x1 = -1, y1 = -1;
    for (int y = region.y; y < region.y + region.h; ++y)
        for (int x = region.x; x < region.x + region.w; ++x)
            if (g.at(x, y) > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace sdl_test

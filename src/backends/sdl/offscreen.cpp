#include "backends/sdl/offscreen.hpp"

#include "backends/sdl/png_writer.hpp"

namespace sdl {

offscreen::offscreen(int width, int height, const font_paths& fonts) : system_(sdl_system::mode::offscreen) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface_)
        throw sdl_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdl_) throw sdl_error("cannot make the software renderer");
    fonts_ = std::make_unique<font_set>(fonts);
    renderer_ = std::make_unique<sdl_renderer>(sdl_.get(), *fonts_, sdl_renderer::output::kept);
}

offscreen::~offscreen() {
    // Textures go before their renderer, fonts before SDL_ttf stops.
    renderer_.reset();
    fonts_.reset();
    sdl_.reset();
}

SDL_Color offscreen::pixel(int x, int y) const {
    SDL_RenderFlush(sdl_.get());
    SDL_Surface* s = surface_.get();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    Uint32 v = 0;
    SDL_LockSurface(s);
    v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_UnlockSurface(s);
    SDL_Color c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void offscreen::screenshot(const engine::runtime& rt, const std::string& path) {
    renderer_->draw(rt.build_draw_list());
    save_png(path);
}

void offscreen::save_png(const std::string& path) const {
    SDL_RenderFlush(sdl_.get());
    write_png(surface_.get(), path);
}

}  // namespace sdl

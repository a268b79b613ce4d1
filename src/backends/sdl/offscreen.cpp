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

offscreen_gl::offscreen_gl(int width, int height, const font_paths& fonts, const std::string& driver,
                           sdl_renderer::output kind)
    : system_(sdl_system::mode::offscreen_gl), width_(width), height_(height) {
    window_.reset(SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    if (!window_) throw sdl_error("cannot make an offscreen window for " + driver);
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && driver == info.name) index = i;
    }
    if (index < 0) throw sdl_error("SDL has no renderer named " + driver);
    sdl_.reset(SDL_CreateRenderer(window_.get(), index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!sdl_) throw sdl_error("cannot make the " + driver + " renderer");
    context_ = SDL_GL_GetCurrentContext();  // made current by the renderer
    fonts_ = std::make_unique<font_set>(fonts);
    renderer_ = std::make_unique<sdl_renderer>(sdl_.get(), *fonts_, kind, window_.get());
}

offscreen_gl::~offscreen_gl() {
    renderer_.reset();
    fonts_.reset();
    sdl_.reset();
    window_.reset();
}

void offscreen_gl::make_current() const { SDL_GL_MakeCurrent(window_.get(), context_); }

std::vector<std::uint32_t> offscreen_gl::pixels() const {
    std::vector<std::uint32_t> out(std::size_t(width_) * std::size_t(height_));
    make_current();
    if (SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) != 0)
        throw sdl_error("cannot read the picture back");
    return out;
}

}  // namespace sdl

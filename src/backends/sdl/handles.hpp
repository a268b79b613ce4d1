#pragma once
#include <SDL.h>

#include <memory>

namespace sdl {

// SDL's objects, each freed with its own call.
struct window_deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct renderer_deleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct surface_deleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using window_handle = std::unique_ptr<SDL_Window, window_deleter>;
using renderer_handle = std::unique_ptr<SDL_Renderer, renderer_deleter>;
using surface_handle = std::unique_ptr<SDL_Surface, surface_deleter>;

}  // namespace sdl

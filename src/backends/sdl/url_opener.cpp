#include "backends/sdl/url_opener.hpp"

#include <SDL.h>

#include <string>

#include "engine/log.hpp"

namespace sdl {

void sdl_url_opener::open(std::string_view url) {
    const std::string u(url);
    if (u.empty()) {
        engine::log_warning("not opening an empty address");
        return;
    }
    if (SDL_OpenURL(u.c_str()) != 0) engine::log_warning("cannot open " + u + ": " + SDL_GetError());
}

}  // namespace sdl

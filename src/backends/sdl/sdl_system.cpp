#include "backends/sdl/sdl_system.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace sdl {

sdl_error::sdl_error(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}

sdl_system::sdl_system(mode m) : offscreen_(m != mode::window) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Huroof");
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_SENSORS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // One pointer: a mouse never makes touches; touches make mouse events that we drop.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (offscreen_)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, m == mode::offscreen_gl ? "offscreen" : "dummy",
                                SDL_HINT_OVERRIDE);
    flags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(flags_) != 0) {
        flags_ = 0;
        throw sdl_error(offscreen_ ? "cannot start SDL offscreen" : "cannot open the SDL video subsystem");
    }
    if (!offscreen_) {
        // With no display SDL falls back to a driver that shows nothing: a window nobody sees is
        // worse than saying so. Asking for such a driver by name (SDL_VIDEODRIVER) is allowed.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            SDL_QuitSubSystem(flags_);
            flags_ = 0;
            throw std::runtime_error("no display to open the window on (SDL found only its '" + driver +
                                     "' video driver); run it under X11 or Wayland, or use --headless or "
                                     "--screenshot PATH");
        }
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(flags_);
        throw sdl_error("cannot start SDL_ttf");
    }
}

sdl_system::~sdl_system() {
    TTF_Quit();
    SDL_QuitSubSystem(flags_);
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace sdl

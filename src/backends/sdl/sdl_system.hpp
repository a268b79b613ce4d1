#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sdl {

// SDL itself failed (no video driver, no renderer, a surface that cannot be made).
class sdl_error : public std::runtime_error {
public:
    explicit sdl_error(const std::string& what);  // appends SDL_GetError()
};

// The SDL subsystems the game uses, and SDL_ttf. Only video and events are started here (audio is
// opened by the audio output, so a missing sound device never stops the game); joystick, haptic
// and sensor enumeration are never started, they can stall start-up by seconds.
// Offscreen use needs no display: it selects SDL's "dummy" video driver, or for GL its
// "offscreen" driver, whose hidden windows draw through EGL.
class sdl_system {
public:
    enum class mode { window, offscreen, offscreen_gl };
    explicit sdl_system(mode m);
    ~sdl_system();
    sdl_system(const sdl_system&) = delete;
    sdl_system& operator=(const sdl_system&) = delete;

private:
    std::uint32_t flags_ = 0;
    bool offscreen_ = false;
};

}  // namespace sdl

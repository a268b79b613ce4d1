#pragma once
#include <SDL.h>

#include <optional>

#include "engine/input.hpp"

namespace sdl {

// Turns SDL events into the engine's input. Mouse and touch are one pointer: the mouse reports
// pointer moves, presses and releases, a finger touches; the mouse events SDL makes up from
// touches are dropped, and only the first finger down is followed, until it lifts; one that slides
// off the window is released where it left. Positions are mapped from the window to the canvas
// through the letterbox.
class event_translator {
public:
    struct result {
        std::optional<engine::input_event> input;
        bool quit = false;               // the window was closed
        bool redraw = false;             // the window needs its picture again (shown, resized, exposed)
        bool toggle_fullscreen = false;  // F11, or Alt+Enter
        std::optional<bool> focus;       // the window gained (true) or lost (false) the focus
    };

    // `window_width` and `window_height` are the window's size in the units of its events.
    result translate(const SDL_Event& e, int window_width, int window_height);

private:
    std::optional<SDL_FingerID> finger_;
    bool finger_left_ = false;  // the followed finger slid off the window and was released there
};

}  // namespace sdl

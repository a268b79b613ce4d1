#include "backends/sdl/events.hpp"

#include <algorithm>
#include <utility>

#include "backends/sdl/viewport.hpp"

namespace sdl {

event_translator::result event_translator::translate(const SDL_Event& e, int window_width, int window_height) {
    using engine::input_event;
    result r;
    const viewport v = viewport::fit(window_width, window_height);
    auto at = [&](float x, float y) { return v.to_canvas({x, y}); };
    auto input = [&](input_event::kind_t kind, engine::vec2 p) {
        input_event ev;
        ev.kind = kind;
        ev.position = p;
        r.input = ev;
    };
    switch (e.type) {
        case SDL_QUIT: r.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: r.quit = true; break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: r.redraw = true; break;
                // A press whose release went to another window must still end.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input(input_event::pointer_lost, {});
                    r.focus = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: r.focus = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) {
                // Back one screen; the game decides what that is, and quits from the menu.
                input_event ev;
                ev.kind = input_event::key_down;
                ev.key = engine::key::back;
                r.input = ev;
            } else if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                         (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                r.toggle_fullscreen = true;
            } else if (e.key.keysym.sym == SDLK_SPACE && !e.key.repeat) {
                input_event ev;
                ev.kind = input_event::key_down;
                ev.key = engine::key::space;
                r.input = ev;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input(input_event::pointer_move, at(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input(e.type == SDL_MOUSEBUTTONDOWN ? input_event::pointer_down : input_event::pointer_up,
                      at(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            if (!finger_) {
                finger_ = e.tfinger.fingerId;
                input(input_event::touch_down,
                      at(e.tfinger.x * float(window_width), e.tfinger.y * float(window_height)));
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ && *finger_ == e.tfinger.fingerId && !finger_left_) {
                // A finger that slides off the window lets go there; it is followed no further. SDL's
                // renderer puts a touch beyond the window on its edge.
                const bool outside = e.tfinger.x <= 0 || e.tfinger.x >= 1 || e.tfinger.y <= 0 || e.tfinger.y >= 1;
                finger_left_ = outside;
                input(outside ? input_event::touch_up : input_event::touch_move,
                      at(std::clamp(e.tfinger.x, 0.f, 1.f) * float(window_width),
                         std::clamp(e.tfinger.y, 0.f, 1.f) * float(window_height)));
            }
            break;
        case SDL_FINGERUP:
            if (finger_ && *finger_ == e.tfinger.fingerId) {
                finger_.reset();
                if (!std::exchange(finger_left_, false))
                    input(input_event::touch_up,
                          at(e.tfinger.x * float(window_width), e.tfinger.y * float(window_height)));
            }
            break;
        default: break;
    }
    return r;
}

}  // namespace sdl

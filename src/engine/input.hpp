#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class runtime;
class game_object;

// Keys the game reads. `back` is Escape on a desktop and the back key of a phone: it goes back one
// screen (see component::on_back).
enum class key { space, back, other };

// A raw input event as a backend or a script reports it, in canvas units.
struct input_event {
    enum kind_t {
        pointer_move,  // a mouse moving, pressed or not
        pointer_down,  // a mouse button going down at the pointer's position
        pointer_up,    // the mouse button coming up
        touch_down,    // a finger landing: enters what is under it, then presses
        touch_move,
        touch_up,      // a finger lifting: releases, then leaves what was under it
        pointer_lost,  // the window lost the pointer (focus went elsewhere): a held press is
                       // released without a click, and everything is left
        key_down,
    } kind = pointer_move;
    vec2 position{};
    engine::key key = key::other;
};

// Turns raw events into pointer callbacks on widgets:
// - enter and leave go to every object in the chain from the topmost hit-testable widget under the
//   pointer up to its root, as the chain changes (leaves first, then enters), pressed or not;
// - a press goes to the first object in that chain with a component that takes presses;
// - the release goes once to the object that took the press, wherever the pointer is, and a click
//   follows when the pointer is still over that object;
// - moves while pressed are sent as drags to the object that took the press; when that object takes
//   no drags but an object above it does (a button inside a scroll view), a move of more than
//   `drag_threshold` from the press hands the press over: the first object gets its release and no
//   click, the one above gets a press where the press began, the drags and the release;
// - a press while a press is held (its release was lost) first releases the held one, without a
//   click, so every press gets exactly one release;
// - a component that was removed or switched off gets nothing.
class input_router {
public:
    static constexpr float drag_threshold = 20;  // canvas units
    explicit input_router(runtime& rt) : rt_(&rt) {}
    void process(const input_event& event);
    bool pressed() const { return pressed_; }
    // Every press so far, wherever it landed and whatever took it: what watches for the player's
    // first touch (a guide that any touch skips) compares counts, taking nothing from the press.
    std::uint64_t presses() const { return presses_; }
    vec2 position() const { return position_; }
    // Presses that begin within `seconds` of engine time from now reach nothing (nor do their
    // releases): what closes an overlay calls it, so the second tap of a double tap on a close
    // button does not land on what was beneath it.
    void guard_presses(double seconds = close_guard_seconds);
    // How long a closed overlay or panel keeps the next tap from what was beneath it.
    static constexpr double close_guard_seconds = 0.4;
    // A new screen: presses and the back key meant for the old one (the second half of a double
    // tap or a double back) reach nothing for a moment, short enough not to slow a quick player.
    void guard_after_switch();
    static constexpr double switch_guard_seconds = 0.35;
    bool back_guarded() const;
    // Ends both guards at once: an automation's jump to a scene is no player's double tap.
    void end_guards();
    // Objects currently under the pointer, from the widget up to its root.
    const std::vector<std::uint64_t>& hovered() const { return hovered_; }
    void reset();

private:
    void hover(vec2 p);
    void leave_all();
    void press();
    void release(bool click = true);
    void drag();
    void send(game_object& object, pointer_kind kind);
    void send(game_object& object, pointer_kind kind, vec2 at);
    static bool wants(const game_object& object, unsigned kinds);

    runtime* rt_;
    vec2 position_{};
    bool pressed_ = false;
    std::uint64_t presses_ = 0;
    bool cancelling_ = false;  // the release being sent ends a press the finger did not lift
    std::uint64_t press_target_ = 0;
    vec2 press_position_{};
    std::vector<std::uint64_t> hovered_;
    double guard_until_ = -1;
    double back_guard_until_ = -1;
};

}  // namespace engine

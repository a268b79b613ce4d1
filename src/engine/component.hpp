#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/routine.hpp"

namespace engine {

class game_object;
class runtime;
class component;

// Shared with everything that outlives a frame (delayed calls, routines, weak references); the
// owner clears `target` when it dies, so late callers see "gone" instead of a dangling pointer.
struct life_token {
    component* target = nullptr;
};

struct pointer_event {
    vec2 position;  // canvas units
    int pointer_id = 0;
    // On a release: the press ended without the finger lifting (the window lost the pointer, or a
    // second press came while it was held). What the player did not finish is no wrong move.
    bool cancelled = false;
};

// Which pointer callbacks a component wants; the input router only sends those.
enum pointer_kind : unsigned {
    pointer_none = 0,
    pointer_enter = 1u << 0,
    pointer_leave = 1u << 1,
    pointer_press = 1u << 2,
    pointer_release = 1u << 3,
    pointer_click = 1u << 4,
    pointer_drag = 1u << 5,  // moves while pressed, sent to the object that took the press
};

// What the draw walk and the hit test make of a component, read without asking for its type.
enum class widget_kind : std::uint8_t { none, image, slider, text, scroll_view };

// When a removal takes effect.
enum class when {
    now,          // gone for lookups and callbacks at once; memory is reclaimed in the frame's sweep
    after_event,  // once the event being handled has finished (the rest of its handler runs normally)
    end_of_frame  // in the sweep at the end of the frame
};

// A behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it:
//   awake()   once, when the component enters a live scene: right away for a component added during
//             play; for a scene being built, after the whole scene exists (so settings made by the
//             builder are in place); for an inactive object, when the object first becomes active.
//   start()   once, in the first frame in which the component is enabled and its object active,
//             before any update() of that frame. One added by a start() or update() starts in the
//             next frame; one added by input or posted work starts in the same frame.
//   update()  every frame while enabled and active, after the frame's input events.
//   pointer callbacks, as `pointer_mask()` asks, while enabled and active (see input_router).
//   on_destroy() once, when the component or its object is removed or its scene is discarded.
// on_back() is offered the back key (Escape, a phone's back key), topmost shown object first (higher
// layers, later roots and later children first); the first component that returns true has taken
// it. When none does, the game is asked to quit.
// moving() is asked between frames: a component that changes what is drawn on its own (a tile in
// flight, a shake, a tween) answers true while it does, so a window keeps frames coming; when no
// component moves and nothing else is due, the window sleeps.
// Delayed calls and routines started by a component are dropped with it.
class component {
public:
    component();
    virtual ~component();
    component(const component&) = delete;
    component& operator=(const component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_destroy() {}

    virtual bool moving() const { return false; }
    virtual bool on_back() { return false; }

    virtual unsigned pointer_mask() const { return pointer_none; }
    virtual void on_pointer_enter(const pointer_event&) {}
    virtual void on_pointer_leave(const pointer_event&) {}
    virtual void on_pointer_press(const pointer_event&) {}
    virtual void on_pointer_release(const pointer_event&) {}
    virtual void on_pointer_click(const pointer_event&) {}
    virtual void on_pointer_drag(const pointer_event&) {}

    // A short type name for dumps and log lines.
    virtual std::string_view type_name() const { return "component"; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    // Enabled, not removed, and its object active in the hierarchy.
    bool active_and_enabled() const;
    bool alive() const { return token_->target != nullptr && !removed_; }

    game_object& object() const { return *object_; }
    runtime& rt() const;

    // Runs `fn` after `delay` seconds of engine time, unless this component is gone by then.
    void invoke_after(double delay, std::function<void()> fn);
    void cancel_invokes();
    // Starts a routine on this component: it runs to its first wait at once.
    void start_routine(routine r);
    void stop_routines();

    // Lookups among the active objects of the current scene and the persistent objects.
    game_object* find(std::string_view name) const;
    game_object& require(std::string_view name) const;
    template <class T>
    T& require(std::string_view name) const;

    const std::shared_ptr<life_token>& token() const { return token_; }
    widget_kind widget() const { return widget_; }

protected:
    // The engine's widgets say what they are once, when made.
    explicit component(widget_kind kind);

private:
    friend class game_object;
    friend class runtime;
    game_object* object_ = nullptr;
    std::shared_ptr<life_token> token_;
    std::vector<routine_ptr> routines_;
    widget_kind widget_ = widget_kind::none;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;    // dead for callbacks; memory goes in the sweep
    bool destroyed_ = false;  // on_destroy has run
};

// A weak reference to a component: empty once the component is removed.
template <class T>
class component_ref {
public:
    component_ref() = default;
    component_ref(T* c) : token_(c ? c->token() : nullptr) {}  // NOLINT(google-explicit-constructor)
    T* get() const {
        if (!token_ || !token_->target) return nullptr;
        auto* c = static_cast<T*>(token_->target);
        return c->alive() ? c : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { token_.reset(); }

private:
    std::shared_ptr<life_token> token_;
};

}  // namespace engine

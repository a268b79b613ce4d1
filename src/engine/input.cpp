#include "engine/input.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace engine {

bool input_router::wants(const game_object& object, unsigned kinds) {
    for (auto& c : object.components())
        if (c->active_and_enabled() && (c->pointer_mask() & kinds)) return true;
    return false;
}

void input_router::send(game_object& object, pointer_kind kind) { send(object, kind, position_); }

void input_router::send(game_object& object, pointer_kind kind, vec2 at) {
    const pointer_event e{at, 0, cancelling_};
    // Over a snapshot: a handler may add or remove components on this object.
    std::vector<component*> targets;
    for (auto& c : object.components())
        if (c->active_and_enabled() && (c->pointer_mask() & kind)) targets.push_back(c.get());
    for (auto* c : targets) {
        if (!c->active_and_enabled()) continue;
        switch (kind) {
            case pointer_enter: rt_->dispatch(c, "pointer enter", [&] { c->on_pointer_enter(e); }); break;
            case pointer_leave: rt_->dispatch(c, "pointer leave", [&] { c->on_pointer_leave(e); }); break;
            case pointer_press: rt_->dispatch(c, "pointer press", [&] { c->on_pointer_press(e); }); break;
            case pointer_release: rt_->dispatch(c, "pointer release", [&] { c->on_pointer_release(e); }); break;
            case pointer_click: rt_->dispatch(c, "click", [&] { c->on_pointer_click(e); }); break;
            case pointer_drag: rt_->dispatch(c, "pointer drag", [&] { c->on_pointer_drag(e); }); break;
            default: break;
        }
    }
}

void input_router::hover(vec2 p) {
    position_ = p;
    std::vector<std::uint64_t> chain;
    for (game_object* o = rt_->hit_test(p); o; o = o->parent()) chain.push_back(o->id());
    auto in = [](const std::vector<std::uint64_t>& v, std::uint64_t id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    const auto old = hovered_;
    hovered_ = chain;
    for (auto id : old)
        if (!in(chain, id))
            if (auto* object = rt_->object_by_id(id)) send(*object, pointer_leave);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!in(old, *it))
            if (auto* object = rt_->object_by_id(*it)) send(*object, pointer_enter);
}

void input_router::leave_all() {
    const auto old = hovered_;
    hovered_.clear();
    for (auto id : old)
        if (auto* object = rt_->object_by_id(id)) send(*object, pointer_leave);
}

void input_router::guard_presses(double seconds) {
    guard_until_ = std::max(guard_until_, rt_->time().since_start + seconds);
}

void input_router::guard_after_switch() {
    guard_presses(switch_guard_seconds);
    back_guard_until_ = rt_->time().since_start + switch_guard_seconds;
}

bool input_router::back_guarded() const { return rt_->time().since_start < back_guard_until_; }

void input_router::end_guards() { guard_until_ = back_guard_until_ = -1; }

void input_router::press() {
    if (pressed_) release(false);
    pressed_ = true;
    ++presses_;
    press_target_ = 0;
    press_position_ = position_;
    if (rt_->time().since_start < guard_until_) return;
    for (game_object* o = rt_->hit_test(position_); o; o = o->parent()) {
        if (wants(*o, pointer_press | pointer_release | pointer_click)) {
            press_target_ = o->id();
            send(*o, pointer_press);
            return;
        }
    }
}

void input_router::drag() {
    game_object* object = rt_->object_by_id(press_target_);
    if (!object) return;
    if (!wants(*object, pointer_drag)) {
        const vec2 d = position_ - press_position_;
        if (d.x * d.x + d.y * d.y <= drag_threshold * drag_threshold) return;
        game_object* up = object->parent();
        while (up && !wants(*up, pointer_drag)) up = up->parent();
        if (!up) return;
        const std::uint64_t id = up->id();
        press_target_ = id;
        send(*object, pointer_release);
        up = rt_->object_by_id(id);
        if (!up) return;
        send(*up, pointer_press, press_position_);
        object = rt_->object_by_id(id);
        if (!object) return;
    }
    send(*object, pointer_drag);
}

void input_router::release(bool click) {
    if (!pressed_) return;
    pressed_ = false;
    const std::uint64_t target = std::exchange(press_target_, 0);
    game_object* object = rt_->object_by_id(target);
    if (!object) return;
    cancelling_ = !click;
    send(*object, pointer_release);
    cancelling_ = false;
    // A click needs the pointer still over the object that took the press.
    object = rt_->object_by_id(target);
    if (!object || !click) return;
    for (game_object* h = rt_->hit_test(position_); h; h = h->parent())
        if (h == object) {
            send(*object, pointer_click);
            return;
        }
}

void input_router::process(const input_event& event) {
    switch (event.kind) {
        case input_event::pointer_move:
        case input_event::touch_move:
            hover(event.position);
            if (pressed_) drag();
            break;
        case input_event::pointer_down:
        case input_event::touch_down:
            hover(event.position);  // a finger enters what it lands on before it presses
            press();
            break;
        case input_event::pointer_up:
            hover(event.position);
            release();
            break;
        case input_event::touch_up:
            position_ = event.position;
            release();
            leave_all();  // and leaves it after the release
            break;
        case input_event::pointer_lost:
            release(false);
            leave_all();
            break;
        case input_event::key_down: break;
    }
}

void input_router::reset() {
    pressed_ = false;
    press_target_ = 0;
    hovered_.clear();
}

}  // namespace engine

#include "engine/component.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

component::component() : token_(std::make_shared<life_token>()) { token_->target = this; }
component::component(widget_kind kind) : component() { widget_ = kind; }

component::~component() {
    token_->target = nullptr;
    for (auto& r : routines_) {
        auto f = r->frame;
        r->frame = {};
        if (f) f.destroy();
    }
}

runtime& component::rt() const { return object_->rt(); }

bool component::active_and_enabled() const {
    return enabled_ && !removed_ && object_ && object_->active_in_hierarchy();
}

void component::invoke_after(double delay, std::function<void()> fn) {
    rt().schedule_call(token_, delay, std::move(fn));
}

void component::cancel_invokes() { rt().cancel_calls(this); }

void component::start_routine(routine r) {
    if (removed_) return;
    auto h = r.release();
    if (!h) return;
    // Finished routines are dropped here, so the list stays as long as the routines alive at once.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const routine_ptr& x) {
                                       if (x->frame && !x->frame.done()) return false;
                                       auto f = x->frame;
                                       x->frame = {};
                                       if (f) f.destroy();
                                       return true;
                                   }),
                    routines_.end());
    auto state = std::make_shared<routine_state>();
    state->frame = h;
    state->owner = token_;
    h.promise().rt = &rt();
    h.promise().state = state;
    routines_.push_back(state);
    rt().resume(state);
}

void component::stop_routines() {
    // Their frames go with the component; here they are only cut off from the scheduler.
    for (auto& r : routines_) r->cancelled = true;
}

game_object* component::find(std::string_view name) const { return rt().find(name); }
game_object& component::require(std::string_view name) const { return rt().require(name); }

}  // namespace engine

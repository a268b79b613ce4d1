#include "engine/routine.hpp"

#include <exception>
#include <string>

#include "engine/component.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace engine {

bool routine_state::runnable() const {
    return frame && !frame.done() && !cancelled && owner && owner->target && owner->target->alive();
}

void routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const missing_object& missing) {
        std::string who = "routine";
        if (state && state->owner && state->owner->target) who = std::string(state->owner->target->type_name());
        log_warning(who + " routine ended: " + missing.what());
    }
    // Anything else is a bug and propagates out of resume().
}

void seconds::await_suspend(routine::handle handle) const {
    handle.promise().rt->wait_seconds(handle.promise().state, duration);
}
void next_frame::await_suspend(routine::handle handle) const {
    handle.promise().rt->wait_next_frame(handle.promise().state);
}
void end_of_frame::await_suspend(routine::handle handle) const {
    handle.promise().rt->wait_end_of_frame(handle.promise().state);
}

}  // namespace engine

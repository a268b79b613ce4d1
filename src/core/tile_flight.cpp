#include "core/tile_flight.hpp"

#include "core/world_units.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace core {

void tile_flight::take_off(engine::vec2 to) {
    destination_ = to;
    flying_ = true;
    on_destination_ = false;
}

void tile_flight::retarget(engine::vec2 to) {
    on_destination_ = on_destination_ && same_world_position(to, destination_);
    destination_ = to;
}

bool tile_flight::on_destination() const {
    return on_destination_ || same_world_position(object().world_position(), destination_);
}

void tile_flight::update() {
    if (!flying_) return;
    if (on_destination() && ready_to_land()) {
        flying_ = false;
        landed();
        return;
    }
    const double seconds = rt().time().delta;
    if (!on_destination()) {
        const engine::vec2 at = object().world_position();
        const float step = speed * float(seconds);
        if (engine::length(destination_ - at) <= step) {
            object().set_world_position(destination_);
            on_destination_ = true;
        } else {
            object().set_world_position(engine::move_towards(at, destination_, step));
        }
    }
    flown(seconds);
}

}  // namespace core

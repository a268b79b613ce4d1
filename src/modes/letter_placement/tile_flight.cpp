#include "modes/letter_placement/tile_flight.hpp"

#include "core/world_units.hpp"
#include "engine/ui.hpp"

namespace modes::letter_placement {

void tile_flight::start() { home = object().world_position(); }

void tile_flight::take_off(engine::vec2 to) {
    destination = to;
    flying = true;
    set_touchable(false);
}

void tile_flight::set_touchable(bool on) {
    if (auto* img = object().get<engine::image>()) img->raycast_target = on;
}

void tile_flight::fly_to_slot(const engine::game_object& slot) {
    if (rests_at != rest_place::home) return;
    take_off(slot.world_position());
    bound_for_slot = true;
}

void tile_flight::fly_home() {
    if (rests_at != rest_place::slot) return;
    take_off(home);
    bound_for_slot = false;
}

void tile_flight::update() {
    if (!flying) return;
    const engine::vec2 at = object().world_position();
    if (core::same_world_position(at, destination)) {
        flying = false;
        set_touchable(true);
        rests_at = rests_at == rest_place::home ? rest_place::slot : rest_place::home;
        return;
    }
    object().set_world_position(engine::move_towards(at, destination, core::world_to_canvas(step_world_units)));
}

}  // namespace modes::letter_placement

#include "modes/letter_placement/tile_flight.hpp"

#include "engine/ui.hpp"

namespace modes::letter_placement {

void tile_flight::start() { home = object().world_position(); }

void tile_flight::fly(engine::vec2 to) {
    take_off(to);
    set_touchable(false);
}

void tile_flight::set_touchable(bool on) {
    if (auto* img = object().get<engine::image>()) img->raycast_target = on;
}

void tile_flight::fly_to_slot(const engine::game_object& slot) {
    if (rests_at != rest_place::home) return;
    fly(slot.world_position());
    bound_for_slot = true;
}

void tile_flight::fly_home() {
    if (rests_at != rest_place::slot) return;
    fly(home);
    bound_for_slot = false;
}

void tile_flight::landed() {
    set_touchable(true);
    rests_at = rests_at == rest_place::home ? rest_place::slot : rest_place::home;
}

}  // namespace modes::letter_placement

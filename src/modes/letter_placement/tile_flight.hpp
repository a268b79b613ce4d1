#pragma once
#include <string_view>

#include "core/tile_flight.hpp"
#include "core/world_units.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace modes::letter_placement {

// Flies a letter tile in a straight line from its home to a slot and back (the kit's tile
// flight), and remembers where the tile last came to rest. A request that would reverse a flight
// before it has ended is ignored: the rest place changes only on arrival.
//
//   state            rests_at   flying   bound_for_slot   accepts
//   at home          home       no       no               fly_to_slot
//   flying to slot   home       yes      yes              fly_to_slot (retargets)
//   at a slot        slot       no       yes              fly_home
//   flying home      slot       yes      no               fly_home (changes nothing)
//
// A tile in flight takes no taps: a finger on its path reaches the tile beneath it.
class tile_flight : public core::tile_flight {
public:
    enum class rest_place { home, slot };

    // World units a flight covers in a second: half a unit a frame at 60 frames a second.
    static constexpr float world_units_a_second = 30;

    engine::vec2 home;  // world position when the scene starts
    rest_place rests_at = rest_place::home;
    bool bound_for_slot = false;  // from an accepted fly_to_slot until an accepted fly_home
    int tile_index = 0;           // the tile's place in its controller's list, set by the controller

    tile_flight() { speed = core::world_to_canvas(world_units_a_second); }

    // From home (or on the way to a slot): fly to the slot's world position.
    void fly_to_slot(const engine::game_object& slot);
    // From a slot: fly back home.
    void fly_home();

    void start() override;

private:
    void fly(engine::vec2 to);
    void landed() override;
    void set_touchable(bool on);
};

}  // namespace modes::letter_placement

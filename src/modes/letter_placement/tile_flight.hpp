#pragma once
#include <string_view>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace modes::letter_placement {

// Flies a letter tile in a straight line from its home to a slot and back, one step a frame, and
// remembers where the tile last came to rest. A request that would reverse a flight before it has
// ended is ignored: the rest place changes only on arrival.
//
//   state            rests_at   flying   bound_for_slot   accepts
//   at home          home       no       no               fly_to_slot
//   flying to slot   home       yes      yes              fly_to_slot (retargets)
//   at a slot        slot       no       yes              fly_home
//   flying home      slot       yes      no               fly_home (changes nothing)
//
// Steps are per frame, not per second, so the pace follows the frame rate. A tile in flight takes
// no taps: a finger on its path reaches the tile beneath it.
class tile_flight : public engine::component {
public:
    enum class rest_place { home, slot };

    // World units a flight covers in one frame.
    static constexpr float step_world_units = 0.5f;

    engine::vec2 home;         // world position when the scene starts
    engine::vec2 destination;  // target of the current or last flight
    rest_place rests_at = rest_place::home;
    bool flying = false;
    bool bound_for_slot = false;  // from an accepted fly_to_slot until an accepted fly_home
    int tile_index = 0;           // the tile's place in its controller's list, set by the controller

    // From home (or on the way to a slot): fly to the slot's world position.
    void fly_to_slot(const engine::game_object& slot);
    // From a slot: fly back home.
    void fly_home();

    void start() override;
    // The flight's end is recorded on the frame after the tile lands.
    void update() override;
    // A tile in flight keeps the window drawing.
    bool moving() const override { return flying; }
    std::string_view type_name() const override { return "tile_flight"; }

private:
    void take_off(engine::vec2 to);
    void set_touchable(bool on);
};

}  // namespace modes::letter_placement

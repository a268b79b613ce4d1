#pragma once
#include <string_view>

#include "core/tile_flight.hpp"
#include "engine/runtime.hpp"
#include "modes/ordered_word/content.hpp"

namespace modes::ordered_word {

// Flies a solved tile into its board cell (the kit's tile flight), turning it upright and shrinking
// it to the cell on the way. Off until its block departs; once on its cell and upright, the tile
// is renamed "0000", so lookups by slot number never find it again, and its flight and board input
// are switched off.
//
// Every flight ends: the start angle is brought into [0, 360) and cut to whole degrees, and content
// whose tiles would never stop turning is refused at load.
class tile_flight : public core::tile_flight {
public:
    // The phone's camera shows 10 world units over the canvas's 1920, and a flight moves a tenth of
    // a unit a frame at 60 frames a second; a turn goes a tenth of a degree a frame.
    static constexpr float canvas_units_a_second = 19.2f * 60;
    static constexpr float turn_degrees_a_second = 6;

    int target_cell = 0;  // the board cell "p" + target_cell
    turn_direction turn = turn_direction::none;
    float landed_scale = 1;  // the tile's scale once in its cell: it shrinks to the cell on the way

    tile_flight() { speed = canvas_units_a_second; }

    void start() override;
    void update() override;

    bool arrived() const { return arrived_; }
    float angle() const { return angle_; }

private:
    bool upright() const { return angle_ <= 0 || angle_ >= 360; }
    bool ready_to_land() const override { return upright(); }
    void landed() override;
    void flown(double seconds) override;
    engine::object_ref target_;
    bool arrived_ = false;
    float angle_ = 0;
    float start_distance_ = 0;
    float start_scale_ = 1;
};

}  // namespace modes::ordered_word

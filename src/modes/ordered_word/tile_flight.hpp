#pragma once
#include <string_view>

#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "modes/ordered_word/content.hpp"

namespace modes::ordered_word {

// Flies a solved tile into its board cell, turning it upright on the way, one step a frame with
// no time scaling (as the phone does, so the pace follows the frame rate). Off until its block
// departs; on arrival the tile is renamed "0000", so lookups by slot number never find it again,
// and its flight and board input are switched off.
//
// Every flight ends: the start angle is brought into [0, 360) and cut to whole degrees, a tile
// within one step of its cell is put exactly on it (transforms through scaled parents never land
// to the last bit), and content whose tiles would never stop turning is refused at load.
class tile_flight : public engine::component {
public:
    // Canvas units a frame. The phone's camera shows 10 world units over the canvas's 1920, and a
    // flight moves a tenth of a unit a frame.
    static constexpr float step = 19.2f;
    static constexpr float turn_step = 0.1f;  // degrees a frame

    int target_cell = 0;  // the board cell "p" + target_cell
    turn_direction turn = turn_direction::none;
    float landed_scale = 1;  // the tile's scale once in its cell: it shrinks to the cell on the way

    void start() override;
    void update() override;
    bool moving() const override { return flying_; }

    bool flying() const { return flying_; }
    bool arrived() const { return arrived_; }
    float angle() const { return angle_; }

    std::string_view type_name() const override { return "tile_flight"; }

private:
    void retire();
    engine::object_ref target_;
    bool flying_ = false;
    bool arrived_ = false;
    bool at_cell_ = false;
    float angle_ = 0;
    float start_distance_ = 0;
    float start_scale_ = 1;
};

}  // namespace modes::ordered_word

#include "modes/ordered_word/tile_flight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "modes/ordered_word/tile_input.hpp"

namespace modes::ordered_word {

void tile_flight::start() {
    auto& cell = require("p" + std::to_string(target_cell));
    target_ = &cell;
    angle_ = std::trunc(normalised_angle(object().transform().rotation));
    engine::log_info("-------------------------------(" + std::to_string(int(angle_)));
    object().transform().rotation = angle_;
    start_distance_ = engine::length(cell.world_position() - object().world_position());
    start_scale_ = object().transform().scale.x;
    take_off(cell.world_position());
}

void tile_flight::update() {
    if (!flying()) return;
    auto* cell = target_.get(rt());
    if (!cell) throw engine::missing_object("p" + std::to_string(target_cell));
    retarget(cell->world_position());
    core::tile_flight::update();
}

void tile_flight::flown(double seconds) {
    const float left = on_destination() ? 0.f : engine::length(destination() - object().world_position());
    const float share = start_distance_ > 0 ? std::min(1.f, left / start_distance_) : 0.f;
    const float scale = landed_scale + (start_scale_ - landed_scale) * share;
    object().transform().scale = {scale, scale};

    const float turned = turn_degrees_a_second * float(seconds);
    if (turn == turn_direction::up && angle_ < 360)
        angle_ += turned;
    else if (turn == turn_direction::down && angle_ > 0)
        angle_ -= turned;
    else
        return;
    object().transform().rotation = angle_;
}

void tile_flight::landed() {
    arrived_ = true;
    object().transform().rotation = 0;
    object().set_name("0000");
    set_enabled(false);
    if (auto* input = object().get<tile_input>()) input->set_enabled(false);
}

}  // namespace modes::ordered_word

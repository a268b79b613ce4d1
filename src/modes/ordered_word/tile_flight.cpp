#include "modes/ordered_word/tile_flight.hpp"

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
    flying_ = true;
}

void tile_flight::update() {
    if (!flying_) return;
    auto* cell = target_.get(rt());
    if (!cell) throw engine::missing_object("p" + std::to_string(target_cell));
    const engine::vec2 to = cell->world_position();
    const engine::vec2 from = object().world_position();
    const bool upright = angle_ <= 0 || angle_ >= 360;
    if ((at_cell_ || from == to) && upright) {
        retire();
        return;
    }
    if (engine::length(to - from) <= step) {
        object().set_world_position(to);
        at_cell_ = true;
    } else {
        object().set_world_position(engine::move_towards(from, to, step));
    }
    const float left = at_cell_ ? 0.f : engine::length(to - object().world_position());
    const float share = start_distance_ > 0 ? std::min(1.f, left / start_distance_) : 0.f;
    const float scale = landed_scale + (start_scale_ - landed_scale) * share;
    object().transform().scale = {scale, scale};

    if (turn == turn_direction::up && angle_ < 360)
        angle_ += turn_step;
    else if (turn == turn_direction::down && angle_ > 0)
        angle_ -= turn_step;
    else
        return;
    object().transform().rotation = angle_;
}

void tile_flight::retire() {
    flying_ = false;
    arrived_ = true;
    object().transform().rotation = 0;
    object().set_name("0000");
    set_enabled(false);
    if (auto* input = object().get<tile_input>()) input->set_enabled(false);
}

}  // namespace modes::ordered_word

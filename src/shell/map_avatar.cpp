#include "shell/map_avatar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "shell/level_map.hpp"

namespace shell {

namespace {
// From `from` towards `to` by the fraction `k` of the way, along the shorter arc.
float ease_angle(float from, float to, float k) {
    float d = std::fmod(to - from, 360.f);
    if (d < 0) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return from + d * std::clamp(k, 0.f, 1.f);
}
}  // namespace

void map_avatar::update() {
    auto* map = level_map::instance.get();
    if (!map) return;
    auto* button = map->active_button.get();
    auto* rect = frame.get(rt());
    if (!rect) rect = map->canvas.get(rt());
    if (!button || !rect) return;
    const engine::vec2 at = button->object().world_position();
    object().set_world_position(at);
    object().alpha = 1.f;  // built unseen, until it first has a button to sit on
    if (!placed_ || on_ != button->object().id()) placed_at_ = rt().time().since_start;
    placed_ = true;
    on_ = button->object().id();
    // A button in the very middle (where the map scrolls the active one) counts as the lower half.
    top_half = flip && (at - rect->world_position()).y < -0.5f;
    const float target = top_half ? 180.f : 0.f;
    angle = ease_angle(angle, target, 2.f * float(rt().time().delta));
    if (auto* face_object = face.get(rt())) face_object->transform().rotation = -object().transform().rotation;
    object().transform().rotation = wobble ? angle + 5.f * std::sin(2.f * float(rt().time().since_start)) : target;
}

bool map_avatar::moving() const {
    if (!placed_ || !wobble) return false;
    const double t = rt().time().since_start;
    const bool turning = std::abs(angle - (top_half ? 180.f : 0.f)) > 0.5f;
    // After its lively spell it stops the next time it stands upright.
    return turning || t - placed_at_ < lively_seconds || std::abs(std::sin(2 * t)) > 0.05;
}

}  // namespace shell

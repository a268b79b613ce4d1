#pragma once
#include "engine/math.hpp"

// World units, in which the game's own motion is measured: the main camera shows 10 of them from
// the top of the canvas to the bottom, so one is a tenth of the canvas height.
namespace core {

inline constexpr float canvas_units_per_world_unit = 1920.f / 10.f;

constexpr float world_to_canvas(float world_units) { return world_units * canvas_units_per_world_unit; }

// Two positions (in canvas units) count as one when they are less than 1e-5 world units apart, the
// squared distance below 1e-10: far above float rounding on the canvas, so a tile that stepped onto
// its target has arrived even when its parent's offset does not add back exactly.
inline bool same_world_position(engine::vec2 a, engine::vec2 b) {
    const double dx = (double(a.x) - b.x) / canvas_units_per_world_unit;
    const double dy = (double(a.y) - b.y) / canvas_units_per_world_unit;
    return dx * dx + dy * dy < 1e-10;
}

}  // namespace core

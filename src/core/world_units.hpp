#pragma once

// World units, in which the game's own motion is measured: the main camera shows 10 of them from
// the top of the canvas to the bottom, so one is a tenth of the canvas height.
namespace core {

inline constexpr float canvas_units_per_world_unit = 1920.f / 10.f;

constexpr float world_to_canvas(float world_units) { return world_units * canvas_units_per_world_unit; }

}  // namespace core

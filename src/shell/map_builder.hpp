#pragma once
#include <span>
#include <string>
#include <vector>

#include "core/mode.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "shell/level_map.hpp"

namespace shell {

// A mode's levels in the scene list: `count` level scenes from index `first_scene`.
struct mode_levels {
    const core::mode_descriptor* mode = nullptr;  // none: level scenes that no mode claims
    int first_scene = 0;
    int count = 0;
    std::string unplayable;  // why the mode's levels cannot be played (its level file), or ""
};

// The built modes' levels in play order, as the runtime's scene list holds them; level scenes
// after them that no mode claims follow as one more run, with no mode. A mode whose level file
// cannot be used is kept, marked unplayable, and the reason logged once.
std::vector<mode_levels> levels_by_mode(const engine::runtime& rt);

// The modes' levels that the runtime's scene list holds, so that the n-th level in play order is
// the scene at index n: each run is cut where the list stops holding "game" + index at that index,
// and everything after a cut is dropped. Modes left without levels are dropped.
std::vector<mode_levels> present_levels(const engine::runtime& rt, std::span<const mode_levels> modes);

// Builds the level map in `view` (an object with its rect set): a vertical scroll view whose
// content carries the map's layout and the level map, one section per mode with levels, stacked
// from the top in reverse play order so play climbs from the bottom, a button per level placed on
// its section's curve, and the avatar, which moves in the view. The view starts at the bottom.
level_map& build_level_map(engine::game_object& view, std::span<const mode_levels> modes);

// A section's rect size and the points of its curve, for `buttons` buttons across `width`.
struct section_shape {
    engine::vec2 size;
    std::vector<engine::vec2> curve;
};
section_shape shape_section(int buttons, float width);

}  // namespace shell

#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "core/mode.hpp"
#include "engine/scene.hpp"

namespace shell {

// The game's scenes in play order: index 0 the menu, then every mode's levels, each mode after
// the one before it, so a level's scene index (its name is "game" + index, its button on the
// level map, the "LevelsUnlocked" it raises) follows from its place in play.
std::vector<engine::scene_entry> scene_list();

// The modes in play order: the one list of mode descriptors that the scene list, the level map,
// the benchmarks and the tests read. Each descriptor is checked on first use (core::check_mode).
std::span<const core::mode_descriptor* const> modes_in_play_order();

// The scene index of a mode's first level in scene_list(), or -1 for a name no mode has.
int first_scene_of(std::string_view mode);
// The mode whose level is at a scene index; none for the menu and indexes past the last level.
const core::mode_descriptor* mode_at_scene(int index);

}  // namespace shell

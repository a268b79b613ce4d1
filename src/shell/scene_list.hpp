#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene.hpp"

namespace shell {

// The game's scenes in play order: index 0 the menu, then every built mode's levels, each mode
// after the one before it, so a level's scene index (its name is "game" + index, its button on
// the level map, the "LevelsUnlocked" it raises) follows from its place in play.
std::vector<engine::scene_entry> scene_list();

// The built modes in play order, each as the scene entries of its levels from a first index.
struct mode_scenes {
    std::string_view name;  // "path", "fill_in", ...
    std::function<std::vector<engine::scene_entry>(int first_index)> entries;
    // Reads the mode's level file; throws engine::content_error naming it when it cannot be used.
    std::function<void()> check_content;
};
const std::vector<mode_scenes>& modes_in_play_order();

// The scene index of a mode's first level in scene_list(), or -1 when the mode is not built.
int first_scene_of(std::string_view mode);

}  // namespace shell

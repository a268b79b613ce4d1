#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"

namespace core {

// How the level map paints a mode's section: an opaque ground, an accent for the artwork, and the
// artwork itself, drawn from the renderer's shapes over the section's whole rect.
struct map_look {
    engine::color32 ground;
    engine::color32 accent;
    void (*art)(engine::game_object& section, engine::vec2 size, const map_look& look) = nullptr;
};

// A puzzle mode as the rest of the game sees it. Each mode exports one from its folder
// (`modes::<name>::mode`); the scene list, the level map, the build and the tests all read the
// one list of them (shell::modes_in_play_order), so a mode is its folder, its level file and one
// line in that list.
struct mode_descriptor {
    std::string_view name;   // "path": its level file levels/path.json, its map section "section_path"
    std::string_view title;  // its name on the level map, as the player reads it
    map_look look;
    int level_count = 0;  // the levels its level file holds: the reader takes exactly these
    // Builds level n (1 to level_count) from the game's own level file.
    void (*build_level)(engine::scene& scene, int level) = nullptr;
    // Tests only: the mode's class-wide state back to a fresh process's.
    void (*reset_class_state)() = nullptr;
    // Reads and checks a level file of this mode; throws engine::content_error naming the file,
    // the level and the field.
    void (*read_level_file)(const std::filesystem::path& file) = nullptr;
    // Reads the game's own level file, once a process (build_level reads the same); throws as
    // read_level_file does when it cannot be used.
    void (*load_levels)() = nullptr;
};

// Throws std::logic_error naming the mode and what it lacks, so a half-written descriptor stops
// the game at start-up instead of showing a section without its look.
void check_mode(const mode_descriptor& mode);

// The name of the level scene at a scene index: "game" + index, as menus and scripts open it.
std::string level_scene_name(int scene_index);

// The scene entries of a mode's levels 1 to level_count, named by their scene index from
// `first_index` on; entry n builds level n.
std::vector<engine::scene_entry> level_scenes(const mode_descriptor& mode, int first_index);

}  // namespace core

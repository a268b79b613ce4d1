#include "modes/path/mode.hpp"

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "engine/ui_build.hpp"
#include "modes/path/content.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/path_scene.hpp"
#include "modes/path/tile_input.hpp"

namespace modes::path {
namespace {

namespace map_art = core::map_art;
using engine::build::picture;

// A night sky, a crescent moon and stars over the letters' winding road.
void night_sky(engine::game_object& section, engine::vec2 size, const core::map_look& look) {
    map_art::sprinkle(section, size, "star", 14, 18, 40,
                      map_art::over_ground(core::colors::light_text, 70, look.ground), 11);
    const engine::vec2 moon{-size.x * 0.5f + 110, -size.y * 0.5f + 95};
    picture(section, "moon", moon, {120, 120}, "circle", map_art::over_ground(core::colors::gold, 200, look.ground));
    picture(section, "moon_shadow", moon + engine::vec2{36, -14}, {106, 106}, "circle", look.ground);
}

}  // namespace

constinit const core::mode_descriptor mode{
    .name = "path",
    .title = "مسار الحروف",
    .look = {{28, 34, 72, 255}, {120, 130, 210, 255}, night_sky},
    .level_count = level_count,
    .build_level = [](engine::scene& scene, int level) { build_level_scene(scene, level, path_levels()); },
    .reset_class_state =
        [] {
            tile_input::reset_class_state();
            level_controller::reset_class_state();
        },
    .read_level_file = [](const std::filesystem::path& file) { load_path_content(file); },
    .load_levels = [] { path_levels(); },
};

}  // namespace modes::path

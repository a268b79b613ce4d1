#include "modes/fill_in/mode.hpp"

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "modes/fill_in/content.hpp"
#include "modes/fill_in/fill_in_scene.hpp"
#include "modes/fill_in/level_controller.hpp"
#include "modes/fill_in/tile_input.hpp"

namespace modes::fill_in {
namespace {

namespace map_art = core::map_art;

// Loose letter tiles, some of them blank.
void loose_tiles(engine::game_object& section, engine::vec2 size, const core::map_look& look) {
    map_art::sprinkle(section, size, "tile", 12, 50, 90, map_art::over_ground(look.accent, 60, look.ground), 23);
}

}  // namespace

constinit const core::mode_descriptor mode{
    .name = "fill_in",
    .title = "املأ الفراغ",
    .look = {{22, 50, 68, 255}, {90, 200, 190, 255}, loose_tiles},
    .level_count = level_count,
    .build_level = [](engine::scene& scene, int level) { build_level_scene(scene, level, fill_in_levels()); },
    .reset_class_state =
        [] {
            tile_input::reset_class_state();
            level_controller::reset_class_state();
        },
    .read_level_file = [](const std::filesystem::path& file) { load_fill_in_content(file); },
    .load_levels = [] { fill_in_levels(); },
};

}  // namespace modes::fill_in

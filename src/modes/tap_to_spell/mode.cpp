#include "modes/tap_to_spell/mode.hpp"

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "modes/tap_to_spell/content.hpp"
#include "modes/tap_to_spell/level_controller.hpp"
#include "modes/tap_to_spell/tap_to_spell_scene.hpp"
#include "modes/tap_to_spell/tile_input.hpp"

namespace modes::tap_to_spell {
namespace {

namespace map_art = core::map_art;

// Bubbles rising, one letter in each.
void bubbles(engine::game_object& section, engine::vec2 size, const core::map_look& look) {
    map_art::sprinkle(section, size, "circle", 16, 30, 110, map_art::over_ground(look.accent, 55, look.ground), 53);
}

}  // namespace

constinit const core::mode_descriptor mode{
    .name = "tap_to_spell",
    .title = "انقر الحروف",
    .look = {{62, 34, 56, 255}, {240, 140, 180, 255}, bubbles},
    .level_count = level_count,
    .build_level = [](engine::scene& scene, int level) { build_level_scene(scene, level, tap_to_spell_levels()); },
    .reset_class_state =
        [] {
            tile_input::reset_class_state();
            level_controller::reset_class_state();
        },
    .read_level_file = [](const std::filesystem::path& file) { load_tap_to_spell_content(file); },
    .load_levels = [] { tap_to_spell_levels(); },
};

}  // namespace modes::tap_to_spell

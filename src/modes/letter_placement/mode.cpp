#include "modes/letter_placement/mode.hpp"

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "engine/ui_build.hpp"
#include "modes/letter_placement/content.hpp"
#include "modes/letter_placement/level_table.hpp"
#include "modes/letter_placement/placement_scene.hpp"

namespace modes::letter_placement {
namespace {

namespace map_art = core::map_art;
using engine::build::picture;

// The slots of a word waiting for their letters, and coins.
void word_slots(engine::game_object& section, engine::vec2 size, const core::map_look& look) {
    map_art::scatter place(79);
    for (int i = 0; i < 5; ++i) {
        const engine::vec2 at{place.between(-0.3f, 0.3f) * size.x, place.between(-0.4f, 0.42f) * size.y};
        picture(section, "art", at, {place.between(220, 320), 64}, "button",
                map_art::over_ground(look.accent, 55, look.ground));
    }
    map_art::sprinkle(section, size, "coin", 7, 34, 56, map_art::over_ground(core::colors::gold, 90, look.ground), 83);
}

}  // namespace

constinit const core::mode_descriptor mode{
    .name = "letter_placement",
    .title = "رتب الحروف",
    .look = {{62, 44, 32, 255}, {240, 190, 120, 255}, word_slots},
    .level_count = level_count,
    .build_level = [](engine::scene& scene, int level) { build_level_scene(scene, level, placement_levels()); },
    .reset_class_state = [] {},  // nothing class-wide: a level scene holds all its state
    .read_level_file = [](const std::filesystem::path& file) { load_placement_content(file); },
    .load_levels = [] { placement_levels(); },
};

}  // namespace modes::letter_placement

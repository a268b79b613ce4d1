#include "modes/line_marking/mode.hpp"

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "engine/ui_build.hpp"
#include "modes/line_marking/content.hpp"
#include "modes/line_marking/level_controller.hpp"
#include "modes/line_marking/line_marking_scene.hpp"
#include "modes/line_marking/tile_input.hpp"

namespace modes::line_marking {
namespace {

namespace map_art = core::map_art;
using engine::build::picture;

// The strokes a word search leaves on its grid, across and down. (Nothing here is turned: a
// turned sprite costs a rotated copy every frame in software.)
void marked_lines(engine::game_object& section, engine::vec2 size, const core::map_look& look) {
    map_art::scatter place(37);
    for (int i = 0; i < 9; ++i) {
        const engine::vec2 at{place.between(-0.4f, 0.4f) * size.x, place.between(-0.42f, 0.42f) * size.y};
        const float length = place.between(180, 300);
        const engine::vec2 stroke = place.next() < 0.5f ? engine::vec2{length, 34} : engine::vec2{34, length};
        picture(section, "art", at, stroke, "bar", map_art::over_ground(look.accent, 70, look.ground));
    }
    map_art::sprinkle(section, size, "circle", 8, 16, 28,
                      map_art::over_ground(core::colors::light_text, 50, look.ground), 41);
}

}  // namespace

constinit const core::mode_descriptor mode{
    .name = "line_marking",
    .title = "خطوط الكلمات",
    .look = {{46, 32, 74, 255}, {200, 140, 240, 255}, marked_lines},
    .level_count = level_count,
    .build_level = [](engine::scene& scene, int level) { build_level_scene(scene, level, line_marking_levels()); },
    .reset_class_state =
        [] {
            tile_input::reset_class_state();
            level_controller::reset_class_state();
        },
    .read_level_file = [](const std::filesystem::path& file) { load_line_marking_content(file); },
    .load_levels = [] { line_marking_levels(); },
};

}  // namespace modes::line_marking

#include "modes/ordered_word/mode.hpp"

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "engine/ui_build.hpp"
#include "modes/ordered_word/content.hpp"
#include "modes/ordered_word/level_controller.hpp"
#include "modes/ordered_word/ordered_word_scene.hpp"
#include "modes/ordered_word/tile_input.hpp"

namespace modes::ordered_word {
namespace {

namespace map_art = core::map_art;
using engine::build::picture;

// The blocks of letters stacked one word at a time.
void stacked_blocks(engine::game_object& section, engine::vec2 size, const core::map_look& look) {
    map_art::scatter place(67);
    for (int i = 0; i < 6; ++i) {
        const engine::vec2 at{place.between(-0.38f, 0.38f) * size.x, place.between(-0.4f, 0.42f) * size.y};
        const int tiles = 3 + int(place.next() * 3);
        for (int k = 0; k < tiles; ++k)
            picture(section, "art", at + engine::vec2{(float(tiles - 1) * 0.5f - float(k)) * 58.f, 0}, {52, 52}, "tile",
                    map_art::over_ground(look.accent, 60, look.ground));
    }
}

}  // namespace

constinit const core::mode_descriptor mode{
    .name = "ordered_word",
    .title = "كلمة بعد كلمة",
    .look = {{26, 56, 48, 255}, {140, 220, 150, 255}, stacked_blocks},
    .level_count = level_count,
    .build_level = [](engine::scene& scene, int level) { build_level_scene(scene, level, ordered_word_levels()); },
    .reset_class_state =
        [] {
            tile_input::reset_class_state();
            level_controller::reset_class_state();
        },
    .read_level_file = [](const std::filesystem::path& file) { load_ordered_word_content(file); },
    .load_levels = [] { ordered_word_levels(); },
};

}  // namespace modes::ordered_word

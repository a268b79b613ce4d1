#include "shell/map_artwork.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/map_art.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace shell {
namespace {

using engine::game_object;
using engine::vec2;
using engine::build::picture;
namespace colors = core::colors;
namespace map_art = core::map_art;

// Bubbles rising over the ground.
void bubbles(game_object& section, vec2 size, const core::map_look& look) {
    map_art::sprinkle(section, size, "circle", 16, 30, 110, map_art::over_ground(look.accent, 55, look.ground), 53);
}

}  // namespace

const core::map_look& unclaimed_look() {
    static constexpr core::map_look plain{{34, 40, 78, 255}, {150, 160, 220, 255}, bubbles};
    return plain;
}

void paint_section(game_object& section, std::string_view title, const core::map_look& look) {
    const vec2 size = section.transform().size;
    // An opaque ground: the cheapest fill there is, and the map's one full-size layer.
    section.add<engine::image>("", look.ground).raycast_target = false;
    look.art(section, size, look);
    auto& ribbon = picture(section, "heading", {0, -size.y * 0.5f + 95}, {600, 104}, "button",
                           map_art::over_ground(colors::background, 230, look.ground));
    engine::build::label(ribbon, "heading_text", {0, 0}, {560, 100}, std::string(title), 58, colors::light_text,
                         engine::font_face::title);
    picture(ribbon, "heading_star_right", {262, 0}, {40, 40}, "star", colors::gold);
    picture(ribbon, "heading_star_left", {-262, 0}, {40, 40}, "star", colors::gold);
}

}  // namespace shell

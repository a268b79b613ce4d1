#include "core/map_art.hpp"

#include <string>

#include "engine/ui_build.hpp"

namespace core::map_art {

engine::color32 over_ground(engine::color32 color, std::uint8_t alpha, engine::color32 ground) {
    auto mix = [alpha](std::uint8_t x, std::uint8_t g) {
        return std::uint8_t((x * alpha + g * (255 - alpha) + 127) / 255);
    };
    return {mix(color.r, ground.r), mix(color.g, ground.g), mix(color.b, ground.b), 255};
}

void sprinkle(engine::game_object& section, engine::vec2 size, std::string_view sprite, int count, float lo, float hi,
              engine::color32 tint, std::uint32_t seed) {
    scatter place(seed);
    for (int i = 0; i < count; ++i) {
        const float across = place.between(lo, hi);
        const engine::vec2 at{place.between(-0.47f, 0.47f) * size.x,
                              place.between(-0.5f, 0.5f) * (size.y - 2 * hi) + 0.5f * hi};
        engine::build::picture(section, "art", at, {across, across}, std::string(sprite), tint);
    }
}

}  // namespace core::map_art

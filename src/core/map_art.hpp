#pragma once
#include <cstdint>
#include <string_view>

#include "engine/color.hpp"
#include "engine/game_object.hpp"

// What the modes' map looks draw with: a repeatable scatter, colors laid over a section's
// ground, and decoration that never takes the pointer (drags on it scroll the map).
namespace core::map_art {

// The same scatter every time a section is built: a small linear congruential sequence.
class scatter {
public:
    explicit scatter(std::uint32_t seed) : state_(seed) {}
    float next() {  // 0 to 1
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 24);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// `color` at `alpha` of its strength over the section's opaque ground, as one opaque color: the
// same look as drawing it see-through, without the cost of modulated alpha on every frame.
engine::color32 over_ground(engine::color32 color, std::uint8_t alpha, engine::color32 ground);

// `count` copies of a sprite, `lo` to `hi` across, scattered over the section from `seed`.
void sprinkle(engine::game_object& section, engine::vec2 size, std::string_view sprite, int count, float lo, float hi,
              engine::color32 tint, std::uint32_t seed);

}  // namespace core::map_art

#include "shell/map_artwork.hpp"

#include <array>
#include <cstdint>

#include "core/colors.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace shell {
namespace {

using engine::color32;
using engine::game_object;
using engine::vec2;
using engine::build::picture;
namespace colors = core::colors;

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

// `c` at `a` of its strength over the section's opaque ground, as one opaque colour: the same look
// as drawing it see-through, without the cost of modulated alpha on every frame.
color32 over_ground(color32 c, std::uint8_t a, color32 ground) {
    auto mix = [a](std::uint8_t x, std::uint8_t g) { return std::uint8_t((x * a + g * (255 - a) + 127) / 255); };
    return {mix(c.r, ground.r), mix(c.g, ground.g), mix(c.b, ground.b), 255};
}

struct section_look {
    std::string_view mode;
    std::string_view title;
    color32 ground;
    color32 accent;
    void (*art)(game_object& section, vec2 size, const section_look& look);
};

// Decoration never takes the pointer: drags on it scroll the map.
void sprinkle(game_object& s, vec2 size, std::string_view sprite, int count, float lo, float hi, color32 tint,
              std::uint32_t seed) {
    scatter r(seed);
    for (int i = 0; i < count; ++i) {
        const float d = r.between(lo, hi);
        const vec2 at{r.between(-0.47f, 0.47f) * size.x, r.between(-0.5f, 0.5f) * (size.y - 2 * hi) + 0.5f * hi};
        picture(s, "art", at, {d, d}, std::string(sprite), tint);
    }
}

// Path-search: a night sky, a crescent moon and stars over the letters' winding road.
void night_sky(game_object& s, vec2 size, const section_look& look) {
    sprinkle(s, size, "star", 14, 18, 40, over_ground(colors::light_text, 70, look.ground), 11);
    const vec2 moon{-size.x * 0.5f + 110, -size.y * 0.5f + 95};
    picture(s, "moon", moon, {120, 120}, "circle", over_ground(colors::gold, 200, look.ground));
    picture(s, "moon_shadow", moon + vec2{36, -14}, {106, 106}, "circle", look.ground);
}

// Fill-in: loose letter tiles, some of them blank.
void loose_tiles(game_object& s, vec2 size, const section_look& look) {
    sprinkle(s, size, "tile", 12, 50, 90, over_ground(look.accent, 60, look.ground), 23);
}

// Line-marking: the strokes a word search leaves on its grid, across and down. (Nothing here is
// turned: a turned sprite costs a rotated copy every frame in software.)
void marked_lines(game_object& s, vec2 size, const section_look& look) {
    scatter r(37);
    for (int i = 0; i < 9; ++i) {
        const vec2 at{r.between(-0.4f, 0.4f) * size.x, r.between(-0.42f, 0.42f) * size.y};
        const float length = r.between(180, 300);
        const vec2 stroke = r.next() < 0.5f ? vec2{length, 34} : vec2{34, length};
        picture(s, "art", at, stroke, "bar", over_ground(look.accent, 70, look.ground));
    }
    sprinkle(s, size, "circle", 8, 16, 28, over_ground(colors::light_text, 50, look.ground), 41);
}

// Tap-to-spell: bubbles rising, one letter in each.
void bubbles(game_object& s, vec2 size, const section_look& look) {
    sprinkle(s, size, "circle", 16, 30, 110, over_ground(look.accent, 55, look.ground), 53);
}

// Ordered-word: the blocks of letters stacked one word at a time.
void stacked_blocks(game_object& s, vec2 size, const section_look& look) {
    scatter r(67);
    for (int i = 0; i < 6; ++i) {
        const vec2 at{r.between(-0.38f, 0.38f) * size.x, r.between(-0.4f, 0.42f) * size.y};
        const int tiles = 3 + int(r.next() * 3);
        for (int k = 0; k < tiles; ++k)
            picture(s, "art", at + vec2{(float(tiles - 1) * 0.5f - float(k)) * 58.f, 0}, {52, 52}, "tile",
                    over_ground(look.accent, 60, look.ground));
    }
}

// Letter-placement: the slots of a word waiting for their letters, and coins.
void word_slots(game_object& s, vec2 size, const section_look& look) {
    scatter r(79);
    for (int i = 0; i < 5; ++i) {
        const vec2 at{r.between(-0.3f, 0.3f) * size.x, r.between(-0.4f, 0.42f) * size.y};
        picture(s, "art", at, {r.between(220, 320), 64}, "button", over_ground(look.accent, 55, look.ground));
    }
    sprinkle(s, size, "coin", 7, 34, 56, over_ground(colors::gold, 90, look.ground), 83);
}

constexpr std::array<section_look, 6> looks = {{
    {"path", "مسار الحروف", {28, 34, 72, 255}, {120, 130, 210, 255}, night_sky},
    {"fill_in", "املأ الفراغ", {22, 50, 68, 255}, {90, 200, 190, 255}, loose_tiles},
    {"line_marking", "خطوط الكلمات", {46, 32, 74, 255}, {200, 140, 240, 255}, marked_lines},
    {"tap_to_spell", "انقر الحروف", {62, 34, 56, 255}, {240, 140, 180, 255}, bubbles},
    {"ordered_word", "كلمة بعد كلمة", {26, 56, 48, 255}, {140, 220, 150, 255}, stacked_blocks},
    {"letter_placement", "رتب الحروف", {62, 44, 32, 255}, {240, 190, 120, 255}, word_slots},
}};

const section_look plain{"", "المراحل", {34, 40, 78, 255}, {150, 160, 220, 255}, bubbles};

const section_look& look_of(std::string_view mode) {
    for (const auto& l : looks)
        if (l.mode == mode) return l;
    return plain;
}

}  // namespace

std::string_view mode_title(std::string_view mode) {
    for (const auto& l : looks)
        if (l.mode == mode) return l.title;
    return {};
}

void paint_section(game_object& section, std::string_view mode) {
    const auto& look = look_of(mode);
    const vec2 size = section.tf().size;
    // An opaque ground: the cheapest fill there is, and the map's one full-size layer.
    section.add<engine::image>("", look.ground).raycast_target = false;
    look.art(section, size, look);
    auto& ribbon = picture(section, "heading", {0, -size.y * 0.5f + 95}, {600, 104}, "button",
                           over_ground(colors::background, 230, look.ground));
    engine::build::label(ribbon, "heading_text", {0, 0}, {560, 100}, std::string(look.title), 58, colors::light_text,
                         engine::font_face::title);
    picture(ribbon, "heading_star_right", {262, 0}, {40, 40}, "star", colors::gold);
    picture(ribbon, "heading_star_left", {-262, 0}, {40, 40}, "star", colors::gold);
}

}  // namespace shell

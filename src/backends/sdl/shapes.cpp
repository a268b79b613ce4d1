#include "backends/sdl/shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sdl {
namespace {

constexpr std::array<std::string_view, 11> names = {"tile",        "circle", "star",  "lock",   "coin", "speaker_on",
                                                    "speaker_off", "dots",   "panel", "button", "bar"};

struct v2 {
    float x, y;
};
v2 operator+(v2 a, v2 b) { return {a.x + b.x, a.y + b.y}; }
v2 operator-(v2 a, v2 b) { return {a.x - b.x, a.y - b.y}; }
v2 operator*(v2 a, float k) { return {a.x * k, a.y * k}; }
float dot(v2 a, v2 b) { return a.x * b.x + a.y * b.y; }
float len(v2 a) { return std::sqrt(dot(a, a)); }

// --- signed distances, in pixels; negative inside -------------------------------------------------

float sd_round_box(v2 p, v2 half, float r) {
    r = std::min({r, half.x, half.y});
    const v2 q{std::abs(p.x) - half.x + r, std::abs(p.y) - half.y + r};
    return len({std::max(q.x, 0.f), std::max(q.y, 0.f)}) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float sd_circle(v2 p, float r) { return len(p) - r; }

float sd_segment(v2 p, v2 a, v2 b, float half_thickness) {
    const v2 pa = p - a, ba = b - a;
    const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.f, 1.f);
    return len(pa - ba * h) - half_thickness;
}

// An arc of radius `ra` and half thickness `rb`, round-capped, spanning `aperture` radians either
// side of the direction `dir` (a unit vector).
float sd_arc(v2 p, v2 dir, float aperture, float ra, float rb) {
    // Into a frame where the arc is centred on +y and symmetric about the y axis.
    v2 q{std::abs(p.x * dir.y - p.y * dir.x), p.x * dir.x + p.y * dir.y};
    const v2 sc{std::sin(aperture), std::cos(aperture)};
    const float d = (sc.y * q.x > sc.x * q.y) ? len(q - sc * ra) : std::abs(len(q) - ra);
    return d - rb;
}

// A five-pointed star pointing up, outer radius r, inner radius r * rf.
float sd_star5(v2 p, float r, float rf) {
    const v2 k1{0.809016994f, -0.587785252f};
    const v2 k2{-k1.x, k1.y};
    p.y = -p.y;  // the formula is for y up
    p.x = std::abs(p.x);
    p = p - k1 * (2.f * std::max(dot(k1, p), 0.f));
    p = p - k2 * (2.f * std::max(dot(k2, p), 0.f));
    p.x = std::abs(p.x);
    p.y -= r;
    const v2 ba = v2{-k1.y, k1.x} * rf - v2{0, 1};
    const float h = std::clamp(dot(p, ba) / dot(ba, ba), 0.f, r);
    const float s = p.y * ba.x - p.x * ba.y;
    return len(p - ba * h) * (s > 0 ? 1.f : -1.f);
}

template <std::size_t N>
float sd_polygon(v2 p, const std::array<v2, N>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const v2 e = v[j] - v[i];
        const v2 w = p - v[i];
        const v2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// One pixel being composed, greyscale with straight alpha, layers painted back to front.
struct px {
    float shade = 1, alpha = 0;
    void over(float s, float a) {
        if (a <= 0) return;
        const float out = a + alpha * (1 - a);
        shade = (s * a + shade * alpha * (1 - a)) / out;
        alpha = out;
    }
};

// What every raised shape shares: a soft shadow below, a face that is lighter at the top, and a
// darker inner rim towards the bottom edge.
struct raised {
    float s;            // the shape's smaller side, pixels
    float top, bottom;  // vertical extent of the face
    float shadow_offset, shadow_blur, shadow_alpha;

    void shadow(px& o, float d_shadow) const {
        o.over(0, shadow_alpha * (1 - smoothstep(-shadow_blur, shadow_blur, d_shadow)));
    }
    void face(px& o, v2 p, float d) const {
        const float cov = coverage(d);
        if (cov <= 0) return;
        const float t = std::clamp((p.y - top) / std::max(bottom - top, 1.f), 0.f, 1.f);
        float shade = 1.f - 0.09f * t;
        const float rim = 1 - smoothstep(0, 0.07f * s, -d);  // 1 at the edge, 0 inside
        shade -= 0.14f * rim * smoothstep(0.35f, 1.f, t);
        shade += 0.04f * rim * (1 - smoothstep(0.f, 0.3f, t));
        o.over(std::clamp(shade, 0.f, 1.f), cov);
    }
};

// A shape's pixel at p (from the sprite's centre). A shape may set `flat` where its pixel is the
// same all along the row up to the centre (the inside of a big panel), which is then filled.
using shape_fn = px (*)(v2 p, v2 half, float unit, bool& flat);

// A rounded rect filling the sprite with room for its shadow.
px rounded_raised(v2 p, v2 half, float radius, float margin, float shadow_scale, bool& flat) {
    const float s = 2 * std::min(half.x, half.y);
    const float off = 0.03f * s * shadow_scale;
    const v2 body{half.x - margin, half.y - margin - off * 0.5f};
    const v2 c{0, -off * 0.5f};
    raised r{s, c.y - body.y, c.y + body.y, off, margin * 0.9f, 0.32f};
    px o;
    const float d_shadow = sd_round_box(p - v2{0, c.y + off}, body, radius);
    const float d_face = sd_round_box(p - c, body, radius);
    r.shadow(o, d_shadow);
    r.face(o, p, d_face);
    // Past the rim and the shadow's edge the pixel depends on its row alone.
    flat = d_face <= -0.5f && -d_face >= 0.07f * s && d_shadow <= -r.shadow_blur;
    return o;
}

px tile(v2 p, v2 half, float, bool& flat) {
    const float s = 2 * std::min(half.x, half.y);
    return rounded_raised(p, half, 0.2f * s, 0.05f * s, 1, flat);
}

px panel(v2 p, v2 half, float unit, bool& flat) {
    const float s = 2 * std::min(half.x, half.y);
    const float margin = std::min(0.03f * s, 18 * unit);
    return rounded_raised(p, half, std::min(0.08f * s, 44 * unit), margin, 0.6f, flat);
}

px button_pill(v2 p, v2 half, float, bool& flat) {
    const float s = 2 * std::min(half.x, half.y);
    const float margin = 0.06f * s;
    return rounded_raised(p, half, half.y, margin, 1, flat);
}

px bar(v2 p, v2 half, float, bool&) {
    px o;
    const float d = sd_round_box(p, half - v2{0.5f, 0.5f}, std::min(half.x, half.y));
    const float t = std::clamp((p.y + half.y) / (2 * half.y), 0.f, 1.f);
    o.over(1.f - 0.1f * t, coverage(d));
    return o;
}

px circle(v2 p, v2 half, float, bool&) {
    const float r = std::min(half.x, half.y) - 0.5f;
    px o;
    const float d = sd_circle(p, r);
    const float t = std::clamp((p.y + r) / (2 * r), 0.f, 1.f);
    const float rim = 1 - smoothstep(0, 0.12f * r, -d);
    o.over(1.f - 0.08f * t - 0.1f * rim * t, coverage(d));
    return o;
}

px star(v2 p, v2 half, float, bool&) {
    const float r = std::min(half.x, half.y) * 0.96f;
    // Centred on its outline's middle, not its circumcircle.
    const float d = sd_star5(p - v2{0, r * 0.08f}, r * 0.94f, 0.45f) - r * 0.04f;
    const float t = std::clamp((p.y + r) / (2 * r), 0.f, 1.f);
    px o;
    o.over(1.f - 0.12f * t, coverage(d));
    return o;
}

px coin(v2 p, v2 half, float, bool&) {
    const float r = std::min(half.x, half.y) - 0.5f;
    const float t = std::clamp((p.y + r) / (2 * r), 0.f, 1.f);
    px o;
    o.over(0.80f - 0.1f * t, coverage(sd_circle(p, r)));                      // rim
    o.over(1.f - 0.12f * t, coverage(sd_circle(p, r * 0.84f)));               // face
    o.over(0.78f, coverage(std::abs(sd_circle(p, r * 0.66f)) - r * 0.035f));  // engraved ring
    o.over(0.80f, coverage(sd_star5(p - v2{0, r * 0.03f}, r * 0.36f, 0.45f)));
    return o;
}

px lock(v2 p, v2 half, float, bool&) {
    const float s = 2 * std::min(half.x, half.y);
    const v2 q = p;
    const float body = sd_round_box(q - v2{0, 0.14f * s}, {0.32f * s, 0.25f * s}, 0.07f * s);
    const float ra = 0.19f * s, rb = 0.055f * s;
    const v2 c{0, -0.11f * s};
    float shackle = sd_arc(q - c, {0, -1}, 1.5707963f, ra, rb);
    shackle = std::min(shackle, sd_segment(q, c + v2{-ra, 0}, c + v2{-ra, 0.16f * s}, rb));
    shackle = std::min(shackle, sd_segment(q, c + v2{ra, 0}, c + v2{ra, 0.16f * s}, rb));
    const float t = std::clamp((p.y + 0.5f * s) / s, 0.f, 1.f);
    px o;
    o.over(0.86f - 0.08f * t, coverage(shackle));
    o.over(1.f - 0.1f * t, coverage(body));
    const float hole =
        std::min(sd_circle(q - v2{0, 0.1f * s}, 0.06f * s), sd_segment(q, {0, 0.1f * s}, {0, 0.24f * s}, 0.025f * s));
    o.over(0.3f, coverage(hole));
    return o;
}

float speaker_body(v2 p, float s) {
    const std::array<v2, 6> v{v2{-0.40f * s, -0.12f * s}, v2{-0.20f * s, -0.12f * s}, v2{0.0f, -0.31f * s},
                              v2{0.0f, 0.31f * s},        v2{-0.20f * s, 0.12f * s},  v2{-0.40f * s, 0.12f * s}};
    return sd_polygon(p, v) - 0.02f * s;
}

px speaker_on(v2 p, v2 half, float, bool&) {
    const float s = 2 * std::min(half.x, half.y);
    px o;
    o.over(1, coverage(speaker_body(p - v2{-0.02f * s, 0}, s)));
    const v2 c{0.0f, 0};
    o.over(1, coverage(sd_arc(p - c, {1, 0}, 0.8f, 0.17f * s, 0.035f * s)));
    o.over(1, coverage(sd_arc(p - c, {1, 0}, 0.8f, 0.31f * s, 0.035f * s)));
    return o;
}

px speaker_off(v2 p, v2 half, float, bool&) {
    const float s = 2 * std::min(half.x, half.y);
    px o;
    o.over(1, coverage(speaker_body(p - v2{-0.04f * s, 0}, s)));
    const v2 c{0.25f * s, 0};
    const float k = 0.12f * s;
    o.over(1, coverage(std::min(sd_segment(p, c + v2{-k, -k}, c + v2{k, k}, 0.04f * s),
                                sd_segment(p, c + v2{-k, k}, c + v2{k, -k}, 0.04f * s))));
    return o;
}

px dots(v2 p, v2 half, float, bool&) {
    // Three page dots in a row.
    const float r = std::min(half.y, half.x / 3.6f) - 0.5f;
    const float gap = std::min(half.x * 2.f / 3.f, r * 3.f);
    px o;
    for (float cx : {-gap, 0.f, gap}) o.over(1, coverage(sd_circle(p - v2{cx, 0}, r)));
    return o;
}

// Shapes whose right half mirrors their left, pixel for pixel: their sprites are drawn by halves.
bool mirrored(std::string_view name) {
    for (auto n : {"tile", "panel", "button", "bar", "circle", "coin", "star"})
        if (name == n) return true;
    return false;
}

shape_fn shape_of(std::string_view name) {
    if (name == "tile") return tile;
    if (name == "circle") return circle;
    if (name == "star") return star;
    if (name == "lock") return lock;
    if (name == "coin") return coin;
    if (name == "speaker_on") return speaker_on;
    if (name == "speaker_off") return speaker_off;
    if (name == "dots") return dots;
    if (name == "panel") return panel;
    if (name == "button") return button_pill;
    if (name == "bar") return bar;
    return nullptr;
}

}  // namespace

std::span<const std::string_view> sprite_names() { return names; }

bool is_sprite_name(std::string_view name) { return shape_of(name) != nullptr; }

std::optional<sprite_pixels> draw_sprite(std::string_view name, int width, int height, float unit) {
    const shape_fn fn = shape_of(name);
    if (!fn || width <= 0 || height <= 0) return std::nullopt;
    sprite_pixels out;
    out.width = width;
    out.height = height;
    out.argb.resize(std::size_t(width) * std::size_t(height));
    const v2 half{float(width) * 0.5f, float(height) * 0.5f};
    auto value = [&](int x, int y, bool& flat) {
        // x + 0.5 - half.x is exact, and exactly the negative of the mirrored pixel's.
        const px c = fn({float(x) + 0.5f - half.x, float(y) + 0.5f - half.y}, half, unit, flat);
        const auto a = std::uint32_t(std::lround(std::clamp(c.alpha, 0.f, 1.f) * 255.f));
        // Fully transparent pixels keep white so filtering at the edges never darkens a tint.
        const auto s = a == 0 ? 255u : std::uint32_t(std::lround(std::clamp(c.shade, 0.f, 1.f) * 255.f));
        return a << 24 | s << 16 | s << 8 | s;
    };
    const bool halves = mirrored(name);
    // Drawn by halves: the left half up to and including the middle column, then mirrored.
    const int drawn = halves ? (width + 1) / 2 : width;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = out.argb.data() + std::size_t(y) * width;
        for (int x = 0; x < drawn; ++x) {
            bool flat = false;
            row[x] = value(x, y, flat);
            // The rest of the row to the middle is this pixel again (for a mirrored shape only,
            // whose flat part is centred).
            if (flat && halves) {
                std::fill(row + x + 1, row + drawn, row[x]);
                break;
            }
        }
        if (halves)
            for (int x = drawn; x < width; ++x) row[x] = row[width - 1 - x];
    }
    return out;
}

}  // namespace sdl

#pragma once
#include <cmath>

namespace engine {

// Canvas space: origin at the top left of the 1080 x 1920 reference canvas, y grows downwards.
struct vec2 {
    float x = 0;
    float y = 0;

    friend constexpr vec2 operator+(vec2 a, vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr vec2 operator-(vec2 a, vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr vec2 operator*(vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr vec2 operator*(vec2 a, vec2 b) { return {a.x * b.x, a.y * b.y}; }
    vec2& operator+=(vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    vec2& operator-=(vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Positions compare equal within a squared distance of 1e-10, so a tile that stepped onto its
    // target counts as arrived despite float rounding.
    friend bool operator==(vec2 a, vec2 b) {
        const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
        return dx * dx + dy * dy < 1e-10;
    }
};

inline float length(vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline vec2 rotate(vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Moves from `from` towards `to` by at most `max_step`, landing exactly on `to`.
inline vec2 move_towards(vec2 from, vec2 to, float max_step) {
    const vec2 d = to - from;
    const float len = length(d);
    if (len <= max_step || len == 0.f) return to;
    return from + d * (max_step / len);
}

}  // namespace engine

#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

// Four byte channels, 0 to 255.
struct color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(color32, color32) = default;
};

// Float channels, nominally 0 to 1; values above 1 saturate only when drawn.
struct colorf {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(colorf, colorf) = default;
};

// A widget color remembers whether it was set from bytes or floats, so what the game set is what
// it reads back; clamping happens only when the color is drawn.
class ui_color {
public:
    constexpr ui_color() = default;
    constexpr ui_color(color32 c) : bytes_(true), b_(c) {}
    constexpr ui_color(colorf c) : bytes_(false), f_(c) {}

    constexpr bool is_bytes() const { return bytes_; }
    constexpr color32 bytes() const { return b_; }
    constexpr colorf floats() const { return f_; }

    // The color as drawn: float channels clamped to 0..1 and scaled to bytes.
    color32 drawn() const {
        if (bytes_) return b_;
        auto ch = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        return {ch(f_.r), ch(f_.g), ch(f_.b), ch(f_.a)};
    }

    friend bool operator==(const ui_color& x, const ui_color& y) {
        return x.bytes_ == y.bytes_ && (x.bytes_ ? x.b_ == y.b_ : x.f_ == y.f_);
    }
    friend bool operator==(const ui_color& x, color32 c) { return x.bytes_ && x.b_ == c; }
    friend bool operator==(const ui_color& x, colorf c) { return !x.bytes_ && x.f_ == c; }

    std::string describe() const;

private:
    bool bytes_ = true;
    color32 b_{};
    colorf f_{};
};

}  // namespace engine

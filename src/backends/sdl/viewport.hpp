#pragma once
#include "engine/math.hpp"

namespace sdl {

// Where the 1080 x 1920 canvas sits in a window or render target: scaled uniformly to fit and
// centred, with bars on the two sides that are too long.
struct viewport {
    float scale = 1;      // output units per canvas unit
    engine::vec2 offset;  // top left of the canvas, output units
    int width = 0, height = 0;

    static viewport fit(int output_width, int output_height);
    engine::vec2 to_canvas(engine::vec2 output) const { return (output - offset) * (1.f / scale); }
    engine::vec2 to_output(engine::vec2 canvas) const { return canvas * scale + offset; }
    // The canvas area in whole output units (what is not a bar).
    int content_x() const;
    int content_y() const;
    int content_w() const;
    int content_h() const;
};

}  // namespace sdl

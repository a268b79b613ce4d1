#include "backends/sdl/viewport.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui.hpp"

namespace sdl {

viewport viewport::fit(int output_width, int output_height) {
    viewport v;
    v.width = std::max(output_width, 1);
    v.height = std::max(output_height, 1);
    v.scale = std::min(float(v.width) / engine::canvas_size.x, float(v.height) / engine::canvas_size.y);
    v.offset = {(float(v.width) - engine::canvas_size.x * v.scale) * 0.5f,
                (float(v.height) - engine::canvas_size.y * v.scale) * 0.5f};
    return v;
}

int viewport::content_x() const { return int(std::lround(offset.x)); }
int viewport::content_y() const { return int(std::lround(offset.y)); }
int viewport::content_w() const { return int(std::lround(offset.x + engine::canvas_size.x * scale)) - content_x(); }
int viewport::content_h() const { return int(std::lround(offset.y + engine::canvas_size.y * scale)) - content_y(); }

}  // namespace sdl

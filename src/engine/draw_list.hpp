#pragma once
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace engine {

class game_object;

struct clip_rect {
    vec2 min, max;
    bool contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// One thing to draw, in canvas units. Strings point into the widgets and are valid until the next
// frame step.
struct draw_command {
    enum kind_t { image, text } kind = image;
    vec2 center;
    vec2 size;
    float rotation = 0;
    color32 color;
    std::string_view sprite;
    std::string_view content;
    float font_size = 0;
    text_align align = text_align::center;
    font_face face = font_face::letters;
    bool clipped = false;
    clip_rect clip{};
    const game_object* source = nullptr;
};

using draw_list = std::vector<draw_command>;

// What a backend does with a frame.
class frame_renderer {
public:
    virtual ~frame_renderer() = default;
    virtual void render(const draw_list& list) = 0;
};

}  // namespace engine

#include "shell/map_layout.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace shell {

using engine::vec2;

void map_section::create_buttons() {
    buttons.clear();
    if (!button_template) {
        engine::log_error("map section " + object().name() + ": no button template");
        return;
    }
    for (int k = 0; k < button_count; ++k) {
        auto& b = button_template(object(), k);
        b.object().transform().position = {0, 0};
        buttons.emplace_back(&b);
    }
    if (!curve) curve = object().get<section_curve>();
    if (snap_to_curve && curve) place_on_curve();
}

void map_section::place_on_curve() {
    auto* c = curve.get();
    if (!c) return;
    const auto points = c->spread(int(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = buttons[i].get()) b->object().transform().position = points[i];
}

map_section& map_layout::add_section(const section_maker& make) {
    auto& s = make(object());
    sections.emplace_back(&s);
    return s;
}

void map_layout::lay_out() {
    const bool vertical = axis == map_axis::vertical;
    float along = 0, across = 0;
    for (auto& ref : sections)
        if (auto* s = ref.get()) {
            const vec2 size = s->object().transform().size;
            along += vertical ? size.y : size.x;
            across = std::max(across, vertical ? size.x : size.y);
        }
    auto& content = object().transform();
    content.size =
        vertical ? vec2{std::max(across, content.size.x), along} : vec2{along, std::max(across, content.size.y)};
    float at = -along * 0.5f;
    for (auto& ref : sections)
        if (auto* s = ref.get()) {
            const vec2 size = s->object().transform().size;
            const float extent = vertical ? size.y : size.x;
            s->object().transform().position = vertical ? vec2{0, at + extent * 0.5f} : vec2{at + extent * 0.5f, 0};
            at += extent;
        }
    laid_out_axis = axis;
}

}  // namespace shell

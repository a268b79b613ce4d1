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
        auto& button = button_template(object(), k);
        button.object().transform().position = {0, 0};
        buttons.emplace_back(&button);
    }
    if (!curve) curve = object().get<section_curve>();
    if (snap_to_curve && curve) place_on_curve();
}

void map_section::place_on_curve() {
    auto* section_curve = curve.get();
    if (!section_curve) return;
    const auto points = section_curve->spread(int(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* button = buttons[i].get()) button->object().transform().position = points[i];
}

map_section& map_layout::add_section(const section_maker& make) {
    auto& section = make(object());
    sections.emplace_back(&section);
    return section;
}

void map_layout::lay_out() {
    const bool vertical = axis == map_axis::vertical;
    float along = 0, across = 0;
    for (auto& ref : sections)
        if (auto* section = ref.get()) {
            const vec2 size = section->object().transform().size;
            along += vertical ? size.y : size.x;
            across = std::max(across, vertical ? size.x : size.y);
        }
    auto& content = object().transform();
    content.size =
        vertical ? vec2{std::max(across, content.size.x), along} : vec2{along, std::max(across, content.size.y)};
    float at = -along * 0.5f;
    for (auto& ref : sections)
        if (auto* section = ref.get()) {
            const vec2 size = section->object().transform().size;
            const float extent = vertical ? size.y : size.x;
            section->object().transform().position =
                vertical ? vec2{0, at + extent * 0.5f} : vec2{at + extent * 0.5f, 0};
            at += extent;
        }
    laid_out_axis = axis;
}

}  // namespace shell

#include "engine/ui.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"

namespace engine {

std::string_view text::shown() const {
    if (!arabic_indic_digits ||
        std::none_of(content.begin(), content.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return content;
    if (shown_from_ != content) {
        shown_from_ = content;
        shown_ = label_text(content, {.arabic_indic_digits = true});
    }
    return shown_;
}

void button::click() {
    // A handler may remove this button (a scene switch, a hidden panel): copy the list first.
    const auto handlers = on_click;
    for (const auto& h : handlers) rt().dispatch(this, "click", h);
}

void slider::drag_to(vec2 p) {
    const float width = object().transform().size.x * object().world_scale().x;
    if (width == 0.f) return;
    const vec2 local = rotate(p - object().world_position(), -object().world_rotation());
    value = std::clamp(0.5f - local.x / width, 0.f, 1.f);
    if (on_change) on_change(value);
}

void scroll_view::layout() {
    if (!content) return;
    const vec2 view = object().transform().size;
    const vec2 extent = content->transform().size;
    const vec2 slack{std::max(0.f, extent.x - view.x), std::max(0.f, extent.y - view.y)};
    normalized_position.x = std::clamp(normalized_position.x, 0.f, 1.f);
    normalized_position.y = std::clamp(normalized_position.y, 0.f, 1.f);
    // y: 1 shows the top of the content, 0 its bottom; x: 0 shows its left edge, 1 its right.
    vec2 p = content->transform().position;
    if (vertical) p.y = slack.y * (normalized_position.y - 0.5f);
    if (horizontal) p.x = slack.x * (0.5f - normalized_position.x);
    content->transform().position = p;
}

void scroll_view::on_pointer_drag(const pointer_event& event) {
    if (!content) return;
    const vec2 d = event.position - last_;
    last_ = event.position;
    const vec2 view = object().transform().size;
    const vec2 extent = content->transform().size;
    const vec2 slack{std::max(0.f, extent.x - view.x), std::max(0.f, extent.y - view.y)};
    if (vertical && slack.y > 0) normalized_position.y += d.y / slack.y;
    if (horizontal && slack.x > 0) normalized_position.x -= d.x / slack.x;
    layout();
}

}  // namespace engine

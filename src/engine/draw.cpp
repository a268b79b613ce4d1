#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace engine {
namespace {

color32 with_alpha(color32 c, float alpha) {
    c.a = std::uint8_t(std::clamp(float(c.a) * alpha, 0.f, 255.f) + 0.5f);
    return c;
}

bool inside(vec2 p, vec2 center, vec2 size, float rotation, bool round = false) {
    const vec2 local = rotate(p - center, -rotation);
    const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    if (round) {
        if (hx <= 0 || hy <= 0) return false;
        const float nx = local.x / hx, ny = local.y / hy;
        return nx * nx + ny * ny <= 1.f;
    }
    return std::abs(local.x) <= hx && std::abs(local.y) <= hy;
}

clip_rect rect_of(vec2 center, vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

clip_rect intersect(const clip_rect& a, const clip_rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace

draw_list runtime::build_draw_list() const {
    draw_list out;
    build_draw_list(out);
    return out;
}

void runtime::build_draw_list(draw_list& out) const {
    // The caller's storage is kept: a frame reuses the last frame's, so a big scene costs no
    // allocation (nor the page faults of a fresh one) per frame.
    out.clear();
    roots_in_order(draw_roots_);
    for (auto* r : draw_roots_) collect_draws(*r, {0, 0}, 0, {1, 1}, 1, nullptr, out);
}

void runtime::collect_draws(const game_object& object, vec2 parent_pos, float parent_rot, vec2 parent_scale,
                            float alpha, const clip_rect* clip, draw_list& out) const {
    if (!object.active_in_hierarchy()) return;
    const auto& t = object.transform();
    const vec2 pos = parent_pos + rotate(t.position * parent_scale, parent_rot);
    const float rot = parent_rot + t.rotation;
    const vec2 scale = parent_scale * t.scale;
    const vec2 size = t.size * scale;
    const float a = alpha * object.alpha;

    auto base = [&](draw_command::kind_t k) -> draw_command& {
        draw_command& command = out.emplace_back();
        command.kind = k;
        command.center = pos;
        command.size = size;
        command.rotation = rot;
        command.source = &object;
        if (clip) {
            command.clipped = true;
            command.clip = *clip;
        }
        return command;
    };
    // Widgets wholly outside the clip are left out: a long scrolled list draws only what shows.
    const float reach = 0.5f * std::max(std::abs(size.x), std::abs(size.y)) * (rot == 0.f ? 1.f : 1.4143f);
    const bool hidden = clip && (pos.x + reach < clip->min.x || pos.x - reach > clip->max.x ||
                                 pos.y + reach < clip->min.y || pos.y - reach > clip->max.y);
    const clip_rect* child_clip = clip;
    clip_rect own_clip;
    for (auto& c : object.components()) {
        const widget_kind kind = c->widget();
        if (kind == widget_kind::none || !c->active_and_enabled()) continue;
        if (hidden && kind != widget_kind::scroll_view) continue;
        switch (kind) {
            case widget_kind::image: {
                const auto& img = static_cast<const image&>(*c);
                draw_command& command = base(draw_command::image);
                command.sprite = img.sprite;
                command.color = with_alpha(img.tint.drawn(), a);
                break;
            }
            case widget_kind::slider: {
                const auto& s = static_cast<const slider&>(*c);
                const color32 background = with_alpha(s.background.drawn(), a);
                draw_command& bg = base(draw_command::image);
                bg.sprite = "bar";
                bg.color = background;
                const float v = std::clamp(s.value, 0.f, 1.f);
                if (v > 0) {
                    draw_command& fill = base(draw_command::image);
                    fill.sprite = "bar";
                    fill.color = with_alpha(s.fill.drawn(), a);
                    // Fills from the right edge: the bar reads right to left.
                    const vec2 fsize{size.x * v, size.y};
                    fill.center = pos + rotate({(size.x - fsize.x) * 0.5f, 0}, rot);
                    fill.size = fsize;
                }
                if (s.draggable) {
                    draw_command& knob = base(draw_command::image);
                    knob.sprite = "circle";
                    knob.color = with_alpha(s.knob.drawn(), a);
                    knob.size = {size.y * 1.6f, size.y * 1.6f};
                    knob.center = pos + rotate({size.x * (0.5f - v), 0}, rot);
                }
                break;
            }
            case widget_kind::text: {
                const auto& tx = static_cast<const text&>(*c);
                if (tx.content.empty()) break;
                draw_command& command = base(draw_command::text);
                command.content = tx.shown();
                command.color = with_alpha(tx.color.drawn(), a);
                command.font_size = tx.font_size * std::abs(scale.y);
                command.align = tx.align;
                command.face = tx.face;
                break;
            }
            case widget_kind::scroll_view:
                own_clip = rect_of(pos, size);
                if (clip) own_clip = intersect(own_clip, *clip);
                child_clip = &own_clip;
                break;
            case widget_kind::none: break;
        }
    }
    for (auto& ch : object.children()) collect_draws(*ch, pos, rot, scale, a, child_clip, out);
}

game_object* runtime::hit_test(vec2 p) const {
    auto roots = roots_in_order();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (auto* h = hit_in(**it, p, false, {})) return h;
    return nullptr;
}

game_object* runtime::hit_in(game_object& object, vec2 p, bool clipped, clip_rect clip) const {
    if (!object.active_in_hierarchy()) return nullptr;
    const vec2 pos = object.world_position();
    const vec2 size = object.transform().size * object.world_scale();
    const float rot = object.world_rotation();
    bool clips_children = clipped;
    clip_rect child_clip = clip;
    bool hittable = false;
    for (auto& c : object.components()) {
        const widget_kind kind = c->widget();
        if (kind == widget_kind::none || !c->active_and_enabled()) continue;
        if (kind == widget_kind::image && static_cast<const image&>(*c).raycast_target) hittable = true;
        if (kind == widget_kind::text && static_cast<const text&>(*c).raycast_target) hittable = true;
        if (kind == widget_kind::slider && static_cast<const slider&>(*c).draggable) hittable = true;
        if (kind == widget_kind::scroll_view) {
            child_clip = clipped ? intersect(clip, rect_of(pos, size)) : rect_of(pos, size);
            clips_children = true;
        }
    }
    auto kids = object.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto* h = hit_in(**it, p, clips_children, child_clip)) return h;
    const vec2 hit = object.transform().hit_size.x > 0 ? object.transform().hit_size * object.world_scale() : size;
    if (hittable && (!clipped || clip.contains(p)) && inside(p, pos, hit, rot, object.transform().hit_round))
        return &object;
    return nullptr;
}

}  // namespace engine

#include "app/dump.hpp"

#include <cstdio>
#include <sstream>

#include "engine/ui.hpp"

namespace app {
namespace {

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace

std::string dump_object(const engine::game_object& o) {
    std::ostringstream out;
    const auto p = o.world_position();
    const auto s = o.transform().size * o.world_scale();
    out << "object=" << o.name() << "\n";
    out << "active=" << (o.active_in_hierarchy() ? 1 : 0) << "\n";
    out << "rect=" << num(p.x) << "," << num(p.y) << "," << num(s.x) << "," << num(s.y) << "\n";
    if (auto* img = o.get<engine::image>()) {
        out << "tint=" << img->tint.describe() << "\n";
        out << "image_enabled=" << (img->enabled() ? 1 : 0) << "\n";
        out << "sprite=" << img->sprite << "\n";
    }
    if (auto* t = o.get_in_children<engine::text>()) {
        out << "text=" << t->content << "\n";
        out << "text_color=" << t->color.describe() << "\n";
    }
    if (auto* b = o.get<engine::button>()) out << "interactable=" << (b->interactable ? 1 : 0) << "\n";
    if (auto* sl = o.get<engine::slider>()) out << "value=" << num(sl->value) << "\n";
    out << "components=";
    bool first = true;
    for (auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        out << (first ? "" : ",") << c->type_name();
        first = false;
    }
    out << "\n";
    return out.str();
}

std::string dump_prefs(const engine::preference_store& prefs) {
    std::ostringstream out;
    for (auto& [k, v] : prefs.snapshot()) {
        out << "pref " << k << "=";
        if (const int* i = std::get_if<int>(&v))
            out << *i;
        else
            out << num(std::get<float>(v));
        out << "\n";
    }
    return out.str();
}

}  // namespace app

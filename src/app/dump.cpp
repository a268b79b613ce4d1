#include "app/dump.hpp"

#include <cstdio>
#include <sstream>

#include "engine/ui.hpp"

namespace app {
namespace {

std::string num(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(value));
    return buf;
}

}  // namespace

std::string dump_object(const engine::game_object& object) {
    std::ostringstream out;
    const auto at = object.world_position();
    const auto size = object.transform().size * object.world_scale();
    out << "object=" << object.name() << "\n";
    out << "active=" << (object.active_in_hierarchy() ? 1 : 0) << "\n";
    out << "rect=" << num(at.x) << "," << num(at.y) << "," << num(size.x) << "," << num(size.y) << "\n";
    if (auto* img = object.get<engine::image>()) {
        out << "tint=" << img->tint.describe() << "\n";
        out << "image_enabled=" << (img->enabled() ? 1 : 0) << "\n";
        out << "sprite=" << img->sprite << "\n";
    }
    if (auto* label = object.get_in_children<engine::text>()) {
        out << "text=" << label->content << "\n";
        out << "text_color=" << label->color.describe() << "\n";
    }
    if (auto* button = object.get<engine::button>()) out << "interactable=" << (button->interactable ? 1 : 0) << "\n";
    if (auto* sl = object.get<engine::slider>()) out << "value=" << num(sl->value) << "\n";
    out << "components=";
    bool first = true;
    for (auto& c : object.components()) {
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
        if (const int* whole = std::get_if<int>(&v))
            out << *whole;
        else
            out << num(std::get<float>(v));
        out << "\n";
    }
    return out.str();
}

}  // namespace app

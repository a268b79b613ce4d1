#include "engine/ui_build.hpp"

namespace engine::build {

game_object& placed(game_object& parent, std::string name, vec2 pos, vec2 size) {
    auto& o = parent.create_child(std::move(name));
    o.transform().position = pos;
    o.transform().size = size;
    return o;
}

game_object& picture(game_object& parent, std::string name, vec2 pos, vec2 size, std::string sprite, ui_color tint,
                     bool hit) {
    auto& o = placed(parent, std::move(name), pos, size);
    o.add<image>(std::move(sprite), tint).raycast_target = hit;
    return o;
}

game_object& label(game_object& parent, std::string name, vec2 pos, vec2 size, std::string content, float font_size,
                   ui_color color, font_face face) {
    auto& o = placed(parent, std::move(name), pos, size);
    o.add<text>(std::move(content), font_size, color).face = face;
    return o;
}

game_object& button_box(game_object& parent, std::string name, vec2 pos, vec2 size, std::string sprite, ui_color tint) {
    auto& o = picture(parent, std::move(name), pos, size, std::move(sprite), tint, true);
    o.add<button>();
    return o;
}

}  // namespace engine::build

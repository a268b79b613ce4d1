#include "engine/ui_build.hpp"

namespace engine::build {

game_object& placed(game_object& parent, std::string name, vec2 pos, vec2 size) {
    auto& object = parent.create_child(std::move(name));
    object.transform().position = pos;
    object.transform().size = size;
    return object;
}

game_object& picture(game_object& parent, std::string name, vec2 pos, vec2 size, std::string sprite, ui_color tint,
                     bool hit) {
    auto& object = placed(parent, std::move(name), pos, size);
    object.add<image>(std::move(sprite), tint).raycast_target = hit;
    return object;
}

game_object& label(game_object& parent, std::string name, vec2 pos, vec2 size, std::string content, float font_size,
                   ui_color color, font_face face) {
    auto& object = placed(parent, std::move(name), pos, size);
    object.add<text>(std::move(content), font_size, color).face = face;
    return object;
}

game_object& button_box(game_object& parent, std::string name, vec2 pos, vec2 size, std::string sprite, ui_color tint) {
    auto& object = picture(parent, std::move(name), pos, size, std::move(sprite), tint, true);
    object.add<button>();
    return object;
}

}  // namespace engine::build

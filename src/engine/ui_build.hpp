#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"

// Small builders for scene layouts: a child placed on its parent with a widget on it.
namespace engine::build {

// A child at `pos` (relative to the parent's centre) with the given rect size.
game_object& placed(game_object& parent, std::string name, vec2 pos, vec2 size);
// An image; it takes pointer events only when `hit` is set.
game_object& picture(game_object& parent, std::string name, vec2 pos, vec2 size, std::string sprite, ui_color tint,
                     bool hit = false);
game_object& label(game_object& parent, std::string name, vec2 pos, vec2 size, std::string content, float font_size,
                   ui_color color, font_face face = font_face::letters);
// A hit-testable image with a button on it.
game_object& button_box(game_object& parent, std::string name, vec2 pos, vec2 size, std::string sprite, ui_color tint);

}  // namespace engine::build

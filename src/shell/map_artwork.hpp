#pragma once
#include <string_view>

#include "engine/game_object.hpp"

namespace shell {

// Paints a level-map section for a mode, over the section's whole rect: its ground, artwork drawn
// from the renderer's shapes, and a heading with the mode's name at the top. A mode without a look
// of its own gets a plain one.
void paint_section(engine::game_object& section, std::string_view mode);

// The name a mode goes by on its map section and in its levels' top bar; "" for a mode without
// a look of its own.
std::string_view mode_title(std::string_view mode);

// How far down from the section's top edge the heading reaches; the buttons keep below it.
inline constexpr float section_heading_depth = 190;

}  // namespace shell

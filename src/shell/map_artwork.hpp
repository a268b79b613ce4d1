#pragma once
#include <string_view>

#include "core/mode.hpp"
#include "engine/game_object.hpp"

namespace shell {

// Paints a level-map section over its whole rect: the look's ground and artwork, and a heading
// with `title` at the top.
void paint_section(engine::game_object& section, std::string_view title, const core::map_look& look);

// The look of the section that holds level scenes no mode claims, and its heading.
const core::map_look& unclaimed_look();
inline constexpr std::string_view unclaimed_title = "المراحل";

// How far down from the section's top edge the heading reaches; the buttons keep below it.
inline constexpr float section_heading_depth = 190;

}  // namespace shell

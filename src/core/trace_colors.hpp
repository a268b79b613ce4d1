#pragma once
#include <array>

#include "engine/color.hpp"

// The tint a trace or a tap gives the tiles it reaches, in every word mode: it changes with each
// word found, cycling through five colors so any count of words left has one. None is near red,
// so a letter a hint bought (red) reads on every one of them.
namespace core {

inline constexpr std::array<engine::color32, 5> trace_palette = {{
    {100, 176, 64, 255},  // green
    {92, 92, 196, 255},   // indigo
    {64, 176, 111, 255},  // teal
    {130, 84, 200, 255},  // violet
    {64, 130, 176, 255},  // blue
}};

constexpr engine::color32 trace_color(int words_left) {
    const int count = int(trace_palette.size());
    return trace_palette[std::size_t(words_left < 0 ? 0 : words_left % count)];
}

}  // namespace core

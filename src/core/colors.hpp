#pragma once
#include "engine/color.hpp"

// The game's one palette: a deep night-blue background, warm ivory tiles with dark ink, gold
// accents. The modes' own trace colors stay with their board inputs.
namespace core::colors {

using engine::color32;
using engine::colorf;

// Byte colors.
inline constexpr color32 white{255, 255, 255, 255};
inline constexpr color32 background{24, 28, 56, 255};
inline constexpr color32 bar{34, 40, 78, 255};
inline constexpr color32 board_back{40, 46, 90, 255};
inline constexpr color32 board_slot{30, 34, 66, 255};
inline constexpr color32 tile_face{252, 234, 200, 255};  // warm ivory: menu tiles
// Board tiles at rest: a deep face with a soft rim and light letters, on which white (traced) and
// red (hinted) letters read as clearly as the resting ones.
inline constexpr color32 tile_rim{92, 102, 176, 255};
inline constexpr color32 tile_skin{30, 34, 74, 255};
inline constexpr color32 tile_letter{250, 240, 220, 255};
inline constexpr color32 ink{74, 44, 26, 255};  // letters at rest
inline constexpr color32 gold{244, 192, 84, 255};
inline constexpr color32 gold_deep{214, 150, 52, 255};
inline constexpr color32 teal{56, 168, 150, 255};
inline constexpr color32 coral{222, 102, 84, 255};
inline constexpr color32 light_text{246, 236, 214, 255};
inline constexpr color32 muted_text{170, 176, 214, 255};
inline constexpr color32 cover{70, 78, 140, 255};
inline constexpr color32 cover_dot{246, 236, 214, 255};
inline constexpr color32 dim{8, 10, 24, 190};
inline constexpr color32 card{255, 246, 228, 255};

// Float colors: channels above 1 saturate when drawn.
inline constexpr colorf traced_letter{218, 218, 218, 1};  // draws as full white
inline constexpr colorf hinted_letter{255, 0, 0, 1};      // draws as full red

}  // namespace core::colors

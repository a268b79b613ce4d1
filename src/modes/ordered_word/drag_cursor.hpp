#pragma once
#include <string_view>

#include "engine/component.hpp"

namespace modes::ordered_word {

// On the scene object "mouse": while a trace runs, its first child (the visible cursor) shows and
// the object follows the pointer; otherwise the child hides. The cursor is drawn only, never hit,
// so it can never come between the finger and a tile.
class drag_cursor : public engine::component {
public:
    void update() override;
    std::string_view type_name() const override { return "drag_cursor"; }
};

// On a tile's highlight: shown while the running trace holds the tile, so the player sees the
// path grow.
class trace_mark : public engine::component {
public:
    void update() override;
    std::string_view type_name() const override { return "trace_mark"; }
};

}  // namespace modes::ordered_word

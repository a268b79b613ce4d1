#include "modes/ordered_word/drag_cursor.hpp"

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/ordered_word/tile_input.hpp"

namespace modes::ordered_word {

void drag_cursor::update() {
    const auto children = object().children();
    if (children.empty()) throw engine::missing_object("mouse (no cursor)");
    auto& cursor = *children.front();
    if (!tile_input::trace.active()) {
        cursor.set_active(false);
        return;
    }
    cursor.set_active(true);
    object().set_world_position(rt().router().position());
}

void trace_mark::update() {
    // The mark sits on the tile's body, which sits on the tile.
    const auto* body = object().parent();
    const auto* tile = body ? body->parent() : nullptr;
    const auto* input = tile ? tile->get<tile_input>() : nullptr;
    // Only live tiles: a tile still flying from the last block may share a slot number.
    const bool on = input && input->enabled() && tile_input::traced(tile->name());
    if (auto* img = object().get<engine::image>()) img->set_enabled(on);
}

}  // namespace modes::ordered_word

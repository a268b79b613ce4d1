#pragma once
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace core {

// The board modes' "move" and "win" sounds. Each mode keeps one set, class-wide, and every tile
// takes the current level's objects again when it starts; the references are weak, so nothing
// points into a scene that is gone.
struct board_sounds {
    engine::object_ref move;
    engine::object_ref win;

    // The scene objects "move" and "win", or none.
    void take_from(const engine::component& tile);
    // Plays the move sound from its start when "music_play" is 1. Without a "move" object that
    // ends the handler (a missing object), as the boards' rules have it.
    void play_move(const engine::component& tile) const;
    // Stops it, whatever "music_play" says; a missing "move" ends the handler too.
    void stop_move(const engine::component& tile) const;
    void reset() { *this = {}; }
};

}  // namespace core

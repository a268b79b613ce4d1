#include "core/board_sounds.hpp"

#include "core/preference_keys.hpp"
#include "engine/audio.hpp"

namespace core {

void board_sounds::take_from(const engine::component& tile) {
    move = tile.find("move");
    win = tile.find("win");
}

void board_sounds::play_move(const engine::component& tile) const {
    if (tile.rt().prefs().get_int(keys::music_play) != 1) return;
    move.require(tile.rt(), "move").require<engine::audio_source>().play();
}

void board_sounds::stop_move(const engine::component& tile) const {
    move.require(tile.rt(), "move").require<engine::audio_source>().stop();
}

}  // namespace core

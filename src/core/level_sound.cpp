#include "core/level_sound.hpp"

#include "engine/audio.hpp"

namespace core {

engine::game_object& add_level_sound(engine::game_object& parent, const std::string& name, engine::runtime& rt) {
    auto& sound = parent.create_child(name);
    sound.transform().size = {0, 0};
    auto& src = sound.add<engine::audio_source>();
    if (auto* clips = rt.service<engine::clip_library>()) src.clip = clips->get(name);
    return sound;
}

void add_board_sounds(engine::game_object& parent, engine::runtime& rt) {
    add_level_sound(parent, "move", rt);
    add_level_sound(parent, "win", rt);
}

}  // namespace core

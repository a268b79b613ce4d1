#pragma once
#include "audio/music.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace shell {

// The settings card: sound effects on or off, music on or off, and the volume. They are the live
// sound master's switches and volume, which it keeps in the store; the music one also turns the
// background music on and off through the menu's music switch.
class settings_panel : public engine::component {
public:
    // Each switch: a pill image with a child knob, on at the left (the reading order's end).
    engine::object_ref sound_toggle, music_toggle;
    engine::component_ref<engine::slider> volume;
    engine::component_ref<audio::music_switch> music;

    void open();   // shows the card with the settings as they stand
    void close();  // hides it and saves the settings at once
    // Each switch saves as it flips, and the volume when the finger lifts from it, so a kill
    // with the card open keeps them.
    void toggle_sound();
    void toggle_music();
    void set_volume(float level);
    void save();
    void refresh();

    std::string_view type_name() const override { return "settings_panel"; }
};

// A switch's look: its pill's color and where its knob sits.
void show_toggle(engine::game_object& pill, bool on);

}  // namespace shell

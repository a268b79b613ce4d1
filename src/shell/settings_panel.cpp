#include "shell/settings_panel.hpp"

#include "audio/sound_master.hpp"
#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"

namespace shell {

void show_toggle(engine::game_object& pill, bool on) {
    pill.require<engine::image>().tint = on ? core::colors::teal : core::colors::cover;
    if (auto* knob = pill.child("knob"))
        knob->transform().position.x = (on ? -1.f : 1.f) * (pill.transform().size.x * 0.5f - 42);
}

void settings_panel::open() {
    object().set_active(true);
    refresh();
    if (auto* sounds = audio::sound_master::instance.get()) sounds->play_popup();
}

void settings_panel::close() {
    object().set_active(false);
    rt().router().guard_presses();
    save();
}

void settings_panel::refresh() {
    auto* sounds = audio::sound_master::instance.get();
    if (auto* toggle = sound_toggle.get(rt())) show_toggle(*toggle, sounds && sounds->sound_on());
    if (auto* toggle = music_toggle.get(rt())) show_toggle(*toggle, rt().prefs().get_int(core::keys::music_play) == 1);
    if (auto* slider = volume.get())
        slider->value = sounds ? sounds->volume() : rt().prefs().get_float(core::keys::volume);
}

void settings_panel::toggle_sound() {
    auto* sounds = audio::sound_master::instance.get();
    if (!sounds) return;
    sounds->sound_on(!sounds->sound_on());
    sounds->play_check();  // heard only when it just came on
    refresh();
    save();
}

void settings_panel::toggle_music() {
    if (auto* music_toggle = music.get()) music_toggle->toggle();
    refresh();
    save();
}

void settings_panel::set_volume(float level) {
    if (auto* sounds = audio::sound_master::instance.get()) sounds->volume(level);
}

void settings_panel::save() { rt().prefs().flush(); }

}  // namespace shell

#include "audio/music.hpp"

#include <limits>

#include "core/level_frame.hpp"
#include "core/preference_keys.hpp"
#include "engine/errors.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace audio {

using core::keys::music_play;

// --- play_sounds ---------------------------------------------------------------------------------

void play_sounds::set_splash(const engine::game_object* o) { splash_id_ = o ? o->id() : 0; }

engine::game_object* play_sounds::splash() const { return splash_id_ ? rt().object_by_id(splash_id_) : nullptr; }

engine::audio_source& play_sounds::music_source() const {
    if (auto* s = source.get()) return *s;
    if (auto* s = object().get<engine::audio_source>()) return *s;
    throw engine::missing_object(object().name() + " (no music source)");
}

void play_sounds::awake() {
    // A copy's splash is hidden before anything starts: a splash that started would hide the menu
    // and be gone before it could show it again.
    if (rt().count_live<play_sounds>() >= 2)
        if (auto* s = splash()) s->set_active(false);
}

void play_sounds::start() {
    // Counted over every scene: the persistent player and this one, if it is a copy.
    if (rt().count_live<play_sounds>() >= 2) {
        if (auto* s = splash()) rt().destroy(*s, engine::when::end_of_frame);
        rt().destroy(object(), engine::when::end_of_frame);
        return;
    }
    rt().make_persistent(object());
    source = object().get<engine::audio_source>();
    auto& prefs = rt().prefs();
    if (!prefs.has_key(music_play)) prefs.set_int(music_play, 1);
    if (!source) throw engine::missing_object(object().name() + " (no music source)");
    if (prefs.get_int(music_play) == 1)
        source->play();
    else
        source->stop();
}

// --- music ---------------------------------------------------------------------------------------

engine::audio_source& music::player_source() const {
    auto* o = rt().object_by_id(btn_);
    if (!o) throw engine::missing_object("sounds_manager");
    return o->require<play_sounds>().music_source();
}

void music::start() {
    btn_ = require("sounds_manager").id();
    auto& img = object().require<engine::image>();
    if (rt().prefs().get_int(music_play) == 1) {
        img.sprite = s_on;
        // Music already playing carries on across the scene change instead of starting over.
        if (!player_source().is_playing()) player_source().play();
    } else {
        img.sprite = s_off;
        player_source().stop();
    }
}

void music::sound_off() {
    auto& prefs = rt().prefs();
    auto& img = object().require<engine::image>();
    if (prefs.get_int(music_play) == 1) {
        img.sprite = s_off;
        player_source().stop();
        prefs.set_int(music_play, 0);
    } else {
        img.sprite = s_on;
        prefs.set_int(music_play, 1);
        player_source().play();
    }
    prefs.flush();
}

// --- button_music --------------------------------------------------------------------------------

void button_music::show(int value, engine::audio_source& src) {
    auto& img = object().require<engine::image>();
    if (value == -1) {
        src.stop();
        img.sprite = s[0];
    } else {
        if (!src.is_playing()) src.play();  // playing music carries on
        img.sprite = s[1];
    }
}

void button_music::start() {
    auto& src = require<engine::audio_source>("sounds_manager");
    show(rt().prefs().get_int(music_play), src);
}

void button_music::stop_music() {
    auto& prefs = rt().prefs();
    const int v = prefs.get_int(music_play);
    auto& src = require<engine::audio_source>("sounds_manager");
    // A damaged store may hold the one value whose negation does not fit.
    const int next = v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v;
    show(next, src);
    prefs.set_int(music_play, next);
    prefs.flush();
}

// --- AudioManager, NewBehaviourScript ------------------------------------------------------------

void AudioManager::start() {
    auto* s = MusicSource.get();
    if (!s) throw engine::missing_object(object().name() + " (no MusicSource)");
    s->clip = MusicClip;
}

void AudioManager::update() {
    if (!rt().key_went_down(engine::key::space)) return;
    auto* s = MusicSource.get();
    if (!s) throw engine::missing_object(object().name() + " (no MusicSource)");
    s->play();
}

void NewBehaviourScript::start() {
    auto* label = object().get_in_children<engine::text>();
    if (!label) throw engine::missing_object(object().name() + " (no text label)");
    t = label->content;
    label->content = rt().shaper().shape(t, {.keep_diacritics = true, .arabic_indic_digits = true});
}

// --- scene helpers -------------------------------------------------------------------------------

engine::component& attach_music_switch(engine::game_object& target, switch_kind kind) {
    if (!target.get<engine::image>()) target.add<engine::image>("speaker_on");
    auto* b = target.get<engine::button>();
    if (!b) b = &target.add<engine::button>();
    if (kind == switch_kind::music) {
        auto& m = target.add<music>();
        b->on_click.push_back([ref = engine::component_ref<music>(&m)] {
            if (auto* x = ref.get()) x->sound_off();
        });
        return m;
    }
    auto& m = target.add<button_music>();
    b->on_click.push_back([ref = engine::component_ref<button_music>(&m)] {
        if (auto* x = ref.get()) x->stop_music();
    });
    return m;
}

void install_music_wiring() {
    core::frame_behaviours().music = [](engine::game_object& b) { attach_music_switch(b, switch_kind::music); };
}

engine::game_object& add_sounds_manager(engine::scene& s, const engine::game_object* splash) {
    auto& o = s.create("sounds_manager");
    auto& src = o.add<engine::audio_source>();
    src.loop = true;
    src.set_volume(0.6f);  // under the effects, which play at full volume
    if (auto* lib = s.rt().service<engine::clip_library>()) src.clip = lib->get("music");
    o.add<play_sounds>().set_splash(splash);
    return o;
}

}  // namespace audio

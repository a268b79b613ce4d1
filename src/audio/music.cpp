#include "audio/music.hpp"

#include <limits>

#include "core/level_frame.hpp"
#include "core/preference_keys.hpp"
#include "engine/errors.hpp"
#include "engine/game_object.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace audio {

using core::keys::music_play;

// --- music_player ---------------------------------------------------------------------------------

void music_player::set_splash(const engine::game_object* splash) { splash_id_ = splash ? splash->id() : 0; }

engine::game_object* music_player::splash() const { return splash_id_ ? rt().object_by_id(splash_id_) : nullptr; }

engine::audio_source& music_player::music_source() const {
    if (auto* found = source.get()) return *found;
    if (auto* found = object().get<engine::audio_source>()) return *found;
    throw engine::missing_object(object().name() + " (no music source)");
}

void music_player::awake() {
    // A copy's splash is hidden before anything starts: a splash that started would hide the menu
    // and be gone before it could show it again.
    if (rt().count_live<music_player>() >= 2)
        if (auto* found = splash()) found->set_active(false);
}

void music_player::start() {
    // Counted over every scene: the persistent player and this one, if it is a copy.
    if (rt().count_live<music_player>() >= 2) {
        if (auto* found = splash()) rt().destroy(*found, engine::when::end_of_frame);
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

engine::audio_source& music_switch::player_source() const {
    auto* player = rt().object_by_id(player_id_);
    if (!player) throw engine::missing_object("sounds_manager");
    return player->require<music_player>().music_source();
}

void music_switch::start() {
    player_id_ = require("sounds_manager").id();
    auto& img = object().require<engine::image>();
    if (rt().prefs().get_int(music_play) == 1) {
        img.sprite = sprite_on;
        // Music already playing carries on across the scene change instead of starting over.
        if (!player_source().is_playing()) player_source().play();
    } else {
        img.sprite = sprite_off;
        player_source().stop();
    }
}

void music_switch::toggle() {
    auto& prefs = rt().prefs();
    auto& img = object().require<engine::image>();
    if (prefs.get_int(music_play) == 1) {
        img.sprite = sprite_off;
        player_source().stop();
        prefs.set_int(music_play, 0);
    } else {
        img.sprite = sprite_on;
        prefs.set_int(music_play, 1);
        player_source().play();
    }
    prefs.flush();
}

// --- music_flip_switch --------------------------------------------------------------------------------

void music_flip_switch::show(int value, engine::audio_source& src) {
    auto& img = object().require<engine::image>();
    if (value == -1) {
        src.stop();
        img.sprite = sprites[0];
    } else {
        if (!src.is_playing()) src.play();  // playing music carries on
        img.sprite = sprites[1];
    }
}

void music_flip_switch::start() {
    auto& src = require<engine::audio_source>("sounds_manager");
    show(rt().prefs().get_int(music_play), src);
}

void music_flip_switch::toggle() {
    auto& prefs = rt().prefs();
    const int stored = prefs.get_int(music_play);
    auto& src = require<engine::audio_source>("sounds_manager");
    // A damaged store may hold the one value whose negation does not fit.
    const int next = stored == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -stored;
    show(next, src);
    prefs.set_int(music_play, next);
    prefs.flush();
}

// --- space_bar_sound, shaping_label ------------------------------------------------------------

void space_bar_sound::start() {
    auto* found = source.get();
    if (!found) throw engine::missing_object(object().name() + " (no MusicSource)");
    found->clip = clip;
}

void space_bar_sound::update() {
    if (!rt().key_went_down(engine::key::space)) return;
    auto* found = source.get();
    if (!found) throw engine::missing_object(object().name() + " (no MusicSource)");
    found->play();
}

void shaping_label::start() {
    auto* label = object().get_in_children<engine::text>();
    if (!label) throw engine::missing_object(object().name() + " (no text label)");
    laid_out = label->content;
    label->content = engine::label_text(laid_out, {.keep_diacritics = true, .arabic_indic_digits = true});
}

// --- scene helpers -------------------------------------------------------------------------------

engine::component& attach_music_switch(engine::game_object& target, switch_kind kind) {
    if (!target.get<engine::image>()) target.add<engine::image>("speaker_on");
    auto* button = target.get<engine::button>();
    if (!button) button = &target.add<engine::button>();
    if (kind == switch_kind::on_off) {
        auto& music = target.add<music_switch>();
        button->on_click.push_back([ref = engine::component_ref<music_switch>(&music)] {
            if (auto* live = ref.get()) live->toggle();
        });
        return music;
    }
    auto& music = target.add<music_flip_switch>();
    button->on_click.push_back([ref = engine::component_ref<music_flip_switch>(&music)] {
        if (auto* live = ref.get()) live->toggle();
    });
    return music;
}

void install_music_wiring() {
    core::frame_behaviours().music = [](engine::game_object& button) {
        attach_music_switch(button, switch_kind::on_off);
    };
}

engine::game_object& add_sounds_manager(engine::scene& scene, const engine::game_object* splash) {
    auto& holder = scene.create("sounds_manager");
    auto& src = holder.add<engine::audio_source>();
    src.loop = true;
    src.set_volume(0.6f);  // under the effects, which play at full volume
    if (auto* lib = scene.rt().service<engine::clip_library>()) src.clip = lib->get("music");
    holder.add<music_player>().set_splash(splash);
    return holder;
}

}  // namespace audio

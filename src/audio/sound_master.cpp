#include "audio/sound_master.hpp"

#include <algorithm>

#include "core/preference_keys.hpp"
#include "engine/errors.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace audio {

engine::component_ref<sound_master> sound_master::instance;

void sound_master::reset_class_state() { instance.reset(); }

void sound_master::set_clips(const engine::clip_library& library) {
    menu_click = library.get("menuClick");
    menu_popup = library.get("menuPopup");
    menu_check = library.get("menuCheck");
    screen_change = library.get("screenChange");
    win_coins = library.get("winCoins");
    win_level = library.get("winLevel");
    lose_level = library.get("looseLevel");
    get_star = library.get("getStar");
    buy = library.get("buy");
    moves_left = library.get("leftMoves5");
    seconds_left = library.get("leftSeconds10");
    good = library.get("good");
    drop_item = library.get("dropItem");
}

// --- lifecycle -----------------------------------------------------------------------------------

void sound_master::awake() {
    if (instance) {
        rt().destroy(object(), engine::when::end_of_frame);
        return;
    }
    instance = this;
}

void sound_master::start() {
    positional_sources.clear();
    auto& prefs = rt().prefs();
    if (!prefs.has_key(sound_key)) prefs.set_int(sound_key, sound_on_ ? 1 : 0);
    sound_on_ = prefs.get_int(sound_key) > 0;
    if (!prefs.has_key(volume_key)) prefs.set_float(volume_key, 1.f);
    volume_ = prefs.get_float(volume_key);
    apply_volume();
}

void sound_master::on_destroy() {
    // The routines that would have removed the temporary sources end with this controller.
    for (auto& t : positional_sources)
        if (auto* source = t.source.get()) rt().destroy(source->object(), engine::when::end_of_frame);
    positional_sources.clear();
}

// --- switches and volume -------------------------------------------------------------------------

void sound_master::sound_on(bool on) {
    sound_on_ = on;
    rt().prefs().set_int(sound_key, on ? 1 : 0);
}

// One switch, one key: older stores also hold "mk_musicon", which nothing reads any more.
bool sound_master::music_on() const { return rt().prefs().get_int(core::keys::music_play) == 1; }

void sound_master::volume(float level) {
    volume_ = level >= 0 ? std::min(level, 1.f) : 0.f;  // NaN reads as silence too
    rt().prefs().set_float(volume_key, volume_);
    apply_volume();
}

void sound_master::apply_volume() {
    for (auto* ref : {&click_source, &loop_source})
        if (auto* source = ref->get()) source->set_volume(volume_);
    if (auto* source = background_source.get()) source->set_volume(volume_ * background_mix);
    // A temporary source's own factor is not kept: it plays at the plain master volume from here.
    for (auto& t : positional_sources)
        if (auto* source = t.source.get()) source->set_volume(volume_);
}

// --- play operations -----------------------------------------------------------------------------

void sound_master::play_click(float delay, callback on_done) {
    start_routine(clip_routine(delay, menu_click, std::move(on_done)));
}
void sound_master::play_popup(float delay, callback on_done) {
    start_routine(clip_routine(delay, menu_popup, std::move(on_done)));
}
void sound_master::play_check(float delay, callback on_done) {
    start_routine(clip_routine(delay, menu_check, std::move(on_done)));
}
void sound_master::play_screen_change(float delay, callback on_done) {
    start_routine(clip_routine(delay, screen_change, std::move(on_done)));
}
void sound_master::play_win_coins(float delay, callback on_done) {
    start_routine(clip_routine(delay, win_coins, std::move(on_done)));
}
void sound_master::play_win_level(float delay, callback on_done) {
    start_routine(clip_routine(delay, win_level, std::move(on_done)));
}
void sound_master::play_lose_level(float delay, callback on_done) {
    start_routine(clip_routine(delay, lose_level, std::move(on_done)));
}
void sound_master::play_get_star(float delay, callback on_done) {
    start_routine(clip_routine(delay, get_star, std::move(on_done)));
}
void sound_master::play_buy(float delay, callback on_done) {
    start_routine(clip_routine(delay, buy, std::move(on_done)));
}
void sound_master::play_moves_left(float delay, callback on_done) {
    start_routine(clip_routine(delay, moves_left, std::move(on_done)));
}
void sound_master::play_time_left(float delay, callback on_done) {
    start_routine(clip_routine(delay, seconds_left, std::move(on_done)));
}
void sound_master::play_good(float delay, callback on_done) {
    start_routine(clip_routine(delay, good, std::move(on_done)));
}
void sound_master::play_clip(float delay, engine::clip_ptr clip, callback on_done) {
    start_routine(clip_routine(delay, std::move(clip), std::move(on_done)));
}
void sound_master::play_drop_item(float delay, callback on_done) {
    const auto at = object().world_position();
    start_routine(positional_clip_routine(delay, drop_item, {at.x, at.y, 0}, 1, std::move(on_done)));
}
void sound_master::play_clip_at(float delay, engine::clip_ptr clip, point3 pos, float volume_scale, callback on_done) {
    start_routine(positional_clip_routine(delay, std::move(clip), pos, volume_scale, std::move(on_done)));
}

void sound_master::stop_loop_clip() {
    if (auto* source = loop_source.get()) source->stop();
}

// A source taken in place of an unset one plays at the master volume too: apply_volume at the start
// could not reach it.
void sound_master::take_own_source(engine::component_ref<engine::audio_source>& slot) {
    auto* own = object().get<engine::audio_source>();
    slot = own;
    if (own) own->set_volume(volume_);
}

// --- routines ------------------------------------------------------------------------------------
// The delay: each pass adds the length of the frame being run and waits for its end, so the first
// addition is the frame in which the routine started, and the clip starts on the resume at which
// the sum first reaches the delay.

engine::routine sound_master::clip_routine(float delay, engine::clip_ptr clip, callback on_done) {
    if (!sound_on_) co_return;
    if (!click_source) take_own_source(click_source);
    for (double elapsed = 0; elapsed < delay;) {
        elapsed += rt().time().delta;
        co_await frame_end;
    }
    if (auto* source = click_source.get(); source && clip) {
        source->clip = clip;
        source->play();
    }
    // All one-shots share the source: this also waits for a clip a later request put on it.
    for (;;) {
        auto* source = click_source.get();
        if (!source) throw engine::missing_object(object().name() + " (no sound source for one-shot clips)");
        if (!source->is_playing()) break;
        co_await frame_end;
    }
    if (on_done) on_done();
}

engine::audio_source& sound_master::make_positional_source(point3 pos) {
    auto& holder = rt().create("temp_audio_source");
    holder.transform().position = {pos.x, pos.y};
    return holder.add<engine::audio_source>();
}

engine::routine sound_master::positional_clip_routine(float delay, engine::clip_ptr clip, point3 pos,
                                                      float volume_scale, callback on_done) {
    if (!sound_on_) co_return;
    if (int(positional_sources.size()) >= max_positional_sources) co_return;
    auto& created = make_positional_source(pos);
    const std::uint64_t id = ++next_temp_id_;
    const engine::component_ref<engine::audio_source> source(&created);
    positional_sources.push_back({id, source});
    created.set_volume(volume_ * volume_scale);

    for (double elapsed = 0; elapsed < delay;) {
        elapsed += rt().time().delta;
        co_await frame_end;
    }
    if (auto* live = source.get(); live && clip) {
        live->clip = clip;
        live->play();
    }
    while (auto* live = source.get()) {
        if (!live->is_playing()) break;
        co_await frame_end;
    }
    std::erase_if(positional_sources, [id](const temp_source& temp) { return temp.id == id; });
    if (auto* live = source.get()) rt().destroy(live->object(), engine::when::end_of_frame);
    if (on_done) on_done();
}

engine::routine sound_master::loop_clip_routine(float delay, bool loop, engine::clip_ptr clip, callback on_done) {
    if (!sound_on_) co_return;
    if (!loop_source) take_own_source(loop_source);
    for (double elapsed = 0; elapsed < delay;) {
        elapsed += rt().time().delta;
        co_await frame_end;
    }
    if (auto* source = loop_source.get(); source && clip) {
        source->clip = clip;
        source->loop = loop;
        source->play();
    }
    for (;;) {
        auto* source = loop_source.get();
        if (!source) throw engine::missing_object(object().name() + " (no sound source for looping clips)");
        if (!source->is_playing()) break;
        co_await frame_end;
    }
    if (on_done) on_done();
}

}  // namespace audio

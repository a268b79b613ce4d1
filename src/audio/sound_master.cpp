#include "audio/sound_master.hpp"

#include <algorithm>

#include "engine/errors.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace audio {

engine::component_ref<SoundMasterController> SoundMasterController::Instance;

void SoundMasterController::reset_class_state() { Instance.reset(); }

void SoundMasterController::set_clips(const engine::clip_library& library) {
    menuClick = library.get("menuClick");
    menuPopup = library.get("menuPopup");
    menuCheck = library.get("menuCheck");
    screenChange = library.get("screenChange");
    winCoins = library.get("winCoins");
    winLevel = library.get("winLevel");
    looseLevel = library.get("looseLevel");
    getStar = library.get("getStar");
    buy = library.get("buy");
    leftMoves5 = library.get("leftMoves5");
    leftSeconds10 = library.get("leftSeconds10");
    good = library.get("good");
    dropItem = library.get("dropItem");
}

// --- lifecycle -----------------------------------------------------------------------------------

void SoundMasterController::awake() {
    if (Instance) {
        rt().destroy(object(), engine::when::end_of_frame);
        return;
    }
    Instance = this;
}

void SoundMasterController::start() {
    tempAudioSources.clear();
    auto& prefs = rt().prefs();
    if (!prefs.has_key(saveNameSound)) prefs.set_int(saveNameSound, soundOn ? 1 : 0);
    soundOn = prefs.get_int(saveNameSound) > 0;
    if (!prefs.has_key(saveNameMusic)) prefs.set_int(saveNameMusic, musicOn ? 1 : 0);
    musicOn = prefs.get_int(saveNameMusic) > 0;
    if (!prefs.has_key(saveNameVolume)) prefs.set_float(saveNameVolume, 1.f);
    volume = prefs.get_float(saveNameVolume);
    ApplyVolume();
}

void SoundMasterController::on_destroy() {
    // The routines that would have removed the temporary sources end with this controller.
    for (auto& t : tempAudioSources)
        if (auto* s = t.source.get()) rt().destroy(s->object(), engine::when::end_of_frame);
    tempAudioSources.clear();
}

// --- switches and volume -------------------------------------------------------------------------

void SoundMasterController::SoundOn(bool on) {
    soundOn = on;
    rt().prefs().set_int(saveNameSound, on ? 1 : 0);
}

void SoundMasterController::MusicOn(bool on) {
    musicOn = on;
    rt().prefs().set_int(saveNameMusic, on ? 1 : 0);
}

void SoundMasterController::Volume(float v) {
    volume = v >= 0 ? std::min(v, 1.f) : 0.f;  // NaN reads as silence too
    rt().prefs().set_float(saveNameVolume, volume);
    ApplyVolume();
}

void SoundMasterController::ApplyVolume() {
    for (auto* ref : {&aSclick, &aSbkg, &aSloop})
        if (auto* s = ref->get()) s->set_volume(volume);
    // A temporary source's own factor is not kept: it plays at the plain master volume from here.
    for (auto& t : tempAudioSources)
        if (auto* s = t.source.get()) s->set_volume(volume);
}

// --- play operations -----------------------------------------------------------------------------

void SoundMasterController::SoundPlayClick(float d, callback cb) {
    start_routine(PlayClip(d, menuClick, std::move(cb)));
}
void SoundMasterController::SoundPlayPopUp(float d, callback cb) {
    start_routine(PlayClip(d, menuPopup, std::move(cb)));
}
void SoundMasterController::SoundPlayCheck(float d, callback cb) {
    start_routine(PlayClip(d, menuCheck, std::move(cb)));
}
void SoundMasterController::SoundPlayScreenChange(float d, callback cb) {
    start_routine(PlayClip(d, screenChange, std::move(cb)));
}
void SoundMasterController::SoundPlayWinCoins(float d, callback cb) {
    start_routine(PlayClip(d, winCoins, std::move(cb)));
}
void SoundMasterController::SoundPlayWinLevel(float d, callback cb) {
    start_routine(PlayClip(d, winLevel, std::move(cb)));
}
void SoundMasterController::SoundPlayLooseLevel(float d, callback cb) {
    start_routine(PlayClip(d, looseLevel, std::move(cb)));
}
void SoundMasterController::SoundPlayGetStar(float d, callback cb) {
    start_routine(PlayClip(d, getStar, std::move(cb)));
}
void SoundMasterController::SoundPlayBuy(float d, callback cb) { start_routine(PlayClip(d, buy, std::move(cb))); }
void SoundMasterController::SoundPlayMovesLeft(float d, callback cb) {
    start_routine(PlayClip(d, leftMoves5, std::move(cb)));
}
void SoundMasterController::SoundPlayTimeLeft(float d, callback cb) {
    start_routine(PlayClip(d, leftSeconds10, std::move(cb)));
}
void SoundMasterController::SoundPlayGood(float d, callback cb) { start_routine(PlayClip(d, good, std::move(cb))); }
void SoundMasterController::SoundPlayClip(float d, engine::clip_ptr aC, callback cb) {
    start_routine(PlayClip(d, std::move(aC), std::move(cb)));
}
void SoundMasterController::SoundPlayDropItem(float d, callback cb) {
    const auto p = object().world_position();
    start_routine(PlayClipAtPoint(d, dropItem, {p.x, p.y, 0}, 1, std::move(cb)));
}
void SoundMasterController::SoundPlayClipAtPos(float d, engine::clip_ptr aC, point3 pos, float volumeK, callback cb) {
    start_routine(PlayClipAtPoint(d, std::move(aC), pos, volumeK, std::move(cb)));
}

void SoundMasterController::StopLoopClip() {
    if (auto* s = aSloop.get()) s->stop();
}

// A source taken in place of an unset one plays at the master volume too: ApplyVolume at the start
// could not reach it.
void SoundMasterController::take_own_source(engine::component_ref<engine::audio_source>& slot) {
    auto* own = object().get<engine::audio_source>();
    slot = own;
    if (own) own->set_volume(volume);
}

// --- routines ------------------------------------------------------------------------------------
// The delay: each pass adds the length of the frame being run and waits for its end, so the first
// addition is the frame in which the routine started, and the clip starts on the resume at which
// the sum first reaches the delay.

engine::routine SoundMasterController::PlayClip(float playDelay, engine::clip_ptr aC, callback callBack) {
    if (!soundOn) co_return;
    if (!aSclick) take_own_source(aSclick);
    for (double elapsed = 0; elapsed < playDelay;) {
        elapsed += rt().time().delta;
        co_await wff;
    }
    if (auto* s = aSclick.get(); s && aC) {
        s->clip = aC;
        s->play();
    }
    // All one-shots share the source: this also waits for a clip a later request put on it.
    for (;;) {
        auto* s = aSclick.get();
        if (!s) throw engine::missing_object(object().name() + " (no sound source for one-shot clips)");
        if (!s->is_playing()) break;
        co_await wff;
    }
    if (callBack) callBack();
}

engine::audio_source& SoundMasterController::CreateASAtPos(point3 pos) {
    auto& o = rt().create("temp_audio_source");
    o.tf().position = {pos.x, pos.y};
    return o.add<engine::audio_source>();
}

engine::routine SoundMasterController::PlayClipAtPoint(float playDelay, engine::clip_ptr aC, point3 pos, float volumeK,
                                                       callback callBack) {
    if (!soundOn) co_return;
    if (int(tempAudioSources.size()) >= audioSoucesMaxCount) co_return;
    auto& created = CreateASAtPos(pos);
    const std::uint64_t id = ++next_temp_id_;
    const engine::component_ref<engine::audio_source> source(&created);
    tempAudioSources.push_back({id, source});
    created.set_volume(volume * volumeK);

    for (double elapsed = 0; elapsed < playDelay;) {
        elapsed += rt().time().delta;
        co_await wff;
    }
    if (auto* s = source.get(); s && aC) {
        s->clip = aC;
        s->play();
    }
    while (auto* s = source.get()) {
        if (!s->is_playing()) break;
        co_await wff;
    }
    std::erase_if(tempAudioSources, [id](const temp_source& t) { return t.id == id; });
    if (auto* s = source.get()) rt().destroy(s->object(), engine::when::end_of_frame);
    if (callBack) callBack();
}

engine::routine SoundMasterController::PlayLoopClip(float playDelay, bool loop, engine::clip_ptr aC,
                                                    callback callBack) {
    if (!soundOn) co_return;
    if (!aSloop) take_own_source(aSloop);
    for (double elapsed = 0; elapsed < playDelay;) {
        elapsed += rt().time().delta;
        co_await wff;
    }
    if (auto* s = aSloop.get(); s && aC) {
        s->clip = aC;
        s->loop = loop;
        s->play();
    }
    for (;;) {
        auto* s = aSloop.get();
        if (!s) throw engine::missing_object(object().name() + " (no sound source for looping clips)");
        if (!s->is_playing()) break;
        co_await wff;
    }
    if (callBack) callBack();
}

}  // namespace audio

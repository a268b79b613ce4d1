#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace audio {

// A position in the scene; sounds here have no depth, so only x and y place the source.
struct point3 {
    float x = 0, y = 0, z = 0;
};

// Plays the interface and event sounds: one-shots on a shared source, looping clips on another,
// and clips at a position through short-lived sources (at most `audioSoucesMaxCount` at once).
// Keeps the sound switch, the music switch and the master volume in the preference store.
//
// Every play operation takes a delay in seconds and an optional callback run when the clip has
// finished; it starts a routine and returns at once. With the sound switched off nothing plays and
// nothing is called back. Routines end with the controller, without calling back.
class SoundMasterController : public engine::component {
public:
    using callback = std::function<void()>;

    // Settings, set in the scene.
    engine::component_ref<engine::audio_source> aSclick;  // one-shots; unset: the source on this object
    engine::component_ref<engine::audio_source> aSbkg;    // background; only its volume is managed here
    engine::component_ref<engine::audio_source> aSloop;   // looping clips; unset: the source on this object
    engine::clip_ptr menuClick, menuPopup, menuCheck, screenChange, winCoins, winLevel, looseLevel, getStar, buy,
        leftMoves5, leftSeconds10, good, dropItem;

    std::string saveNameSound = "mk_soundon";
    std::string saveNameMusic = "mk_musicon";
    std::string saveNameVolume = "mk_volume";
    int audioSoucesMaxCount = 10;

    // A live temporary positional source; `id` tells entries apart once their source is gone.
    struct temp_source {
        std::uint64_t id;
        engine::component_ref<engine::audio_source> source;
    };
    std::vector<temp_source> tempAudioSources;

    // Class-wide: the live controller, if any.
    static engine::component_ref<SoundMasterController> Instance;
    static void reset_class_state();  // tests only

    // Takes the thirteen named clips from the library (any may be missing there).
    void set_clips(const engine::clip_library& library);

    bool SoundOn() const { return soundOn; }
    void SoundOn(bool on);
    bool MusicOn() const { return musicOn; }
    void MusicOn(bool on);
    float Volume() const { return volume; }
    void Volume(float v);

    void SoundPlayClick(float playDelay = 0, callback callBack = {});
    void SoundPlayPopUp(float playDelay = 0, callback callBack = {});
    void SoundPlayCheck(float playDelay = 0, callback callBack = {});
    void SoundPlayScreenChange(float playDelay = 0, callback callBack = {});
    void SoundPlayWinCoins(float playDelay = 0, callback callBack = {});
    void SoundPlayWinLevel(float playDelay = 0, callback callBack = {});
    void SoundPlayLooseLevel(float playDelay = 0, callback callBack = {});
    void SoundPlayGetStar(float playDelay = 0, callback callBack = {});
    void SoundPlayBuy(float playDelay = 0, callback callBack = {});
    void SoundPlayMovesLeft(float playDelay = 0, callback callBack = {});
    void SoundPlayTimeLeft(float playDelay = 0, callback callBack = {});
    void SoundPlayGood(float playDelay = 0, callback callBack = {});
    void SoundPlayClip(float playDelay, engine::clip_ptr aC, callback callBack = {});
    void SoundPlayDropItem(float playDelay = 0, callback callBack = {});
    void SoundPlayClipAtPos(float playDelay, engine::clip_ptr aC, point3 pos, float volumeK, callback callBack = {});
    void StopLoopClip();

    // The routines; start them with start_routine (the level map plays its click this way).
    engine::routine PlayClip(float playDelay, engine::clip_ptr aC, callback callBack);
    engine::routine PlayClipAtPoint(float playDelay, engine::clip_ptr aC, point3 pos, float volumeK, callback callBack);
    engine::routine PlayLoopClip(float playDelay, bool loop, engine::clip_ptr aC, callback callBack);

    void ApplyVolume();

    void awake() override;
    void start() override;
    void on_destroy() override;
    std::string_view type_name() const override { return "SoundMasterController"; }

private:
    engine::audio_source& CreateASAtPos(point3 pos);
    void take_own_source(engine::component_ref<engine::audio_source>& slot);

    bool soundOn = true;
    bool musicOn = true;
    float volume = 1;
    // The one end-of-frame wait that every routine yields, every frame.
    engine::end_of_frame wff;
    std::uint64_t next_temp_id_ = 0;
};

}  // namespace audio

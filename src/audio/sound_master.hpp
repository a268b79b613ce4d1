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
// and clips at a position through short-lived sources (at most `max_positional_sources` at once).
// Keeps the sound switch and the master volume in the preference store; the music switch is the
// music player's own ("music_play"), which this only reads.
//
// Every play operation takes a delay in seconds and an optional callback run when the clip has
// finished; it starts a routine and returns at once. With the sound switched off nothing plays and
// nothing is called back. Routines end with the controller, without calling back.
class sound_master : public engine::component {
public:
    using callback = std::function<void()>;

    // Settings, set in the scene.
    engine::component_ref<engine::audio_source> click_source;       // one-shots; unset: the source on this object
    engine::component_ref<engine::audio_source> background_source;  // background; only its volume is managed here
    engine::component_ref<engine::audio_source> loop_source;        // looping clips; unset: the source on this object
    engine::clip_ptr menu_click, menu_popup, menu_check, screen_change, win_coins, win_level, lose_level, get_star, buy,
        moves_left, seconds_left, good, drop_item;

    std::string sound_key = "mk_soundon";
    std::string volume_key = "mk_volume";
    int max_positional_sources = 10;
    // The background (the music) sits under the effects: it plays at this share of the volume.
    float background_mix = 0.6f;

    // A live temporary positional source; `id` tells entries apart once their source is gone.
    struct temp_source {
        std::uint64_t id;
        engine::component_ref<engine::audio_source> source;
    };
    std::vector<temp_source> positional_sources;

    // Class-wide: the live controller, if any.
    static engine::component_ref<sound_master> instance;
    static void reset_class_state();  // tests only

    // Takes the thirteen named clips from the library (any may be missing there).
    void set_clips(const engine::clip_library& library);

    bool sound_on() const { return sound_on_; }
    void sound_on(bool on);
    bool music_on() const;
    float volume() const { return volume_; }
    void volume(float level);

    void play_click(float delay = 0, callback on_done = {});
    void play_popup(float delay = 0, callback on_done = {});
    void play_check(float delay = 0, callback on_done = {});
    void play_screen_change(float delay = 0, callback on_done = {});
    void play_win_coins(float delay = 0, callback on_done = {});
    void play_win_level(float delay = 0, callback on_done = {});
    void play_lose_level(float delay = 0, callback on_done = {});
    void play_get_star(float delay = 0, callback on_done = {});
    void play_buy(float delay = 0, callback on_done = {});
    void play_moves_left(float delay = 0, callback on_done = {});
    void play_time_left(float delay = 0, callback on_done = {});
    void play_good(float delay = 0, callback on_done = {});
    void play_clip(float delay, engine::clip_ptr clip, callback on_done = {});
    void play_drop_item(float delay = 0, callback on_done = {});
    void play_clip_at(float delay, engine::clip_ptr clip, point3 pos, float volume_scale, callback on_done = {});
    void stop_loop_clip();

    // The routines; start them with start_routine (the level map plays its click this way).
    engine::routine clip_routine(float delay, engine::clip_ptr clip, callback on_done);
    engine::routine positional_clip_routine(float delay, engine::clip_ptr clip, point3 pos, float volume_scale,
                                            callback on_done);
    engine::routine loop_clip_routine(float delay, bool loop, engine::clip_ptr clip, callback on_done);

    void apply_volume();

    void awake() override;
    void start() override;
    void on_destroy() override;
    std::string_view type_name() const override { return "sound_master"; }

private:
    engine::audio_source& make_positional_source(point3 pos);
    void take_own_source(engine::component_ref<engine::audio_source>& slot);

    bool sound_on_ = true;
    float volume_ = 1;
    // The one end-of-frame wait that every routine yields, every frame.
    engine::end_of_frame frame_end;
    std::uint64_t next_temp_id_ = 0;
};

}  // namespace audio

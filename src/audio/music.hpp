#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/audio.hpp"
#include "engine/component.hpp"

namespace engine {
class game_object;
class scene;
}  // namespace engine

namespace audio {

// The background-music player on "sounds_manager". The first one becomes persistent and lives for
// the whole process; a later copy (the menu scene entered again) removes itself and its `splash`
// object at the end of the frame in which it starts, and hides that splash as soon as it wakes. On its first start it
// writes "music_play" = 1 when the key is missing, then plays its source when the key is 1 and stops it otherwise.
class music_player : public engine::component {
public:
    engine::component_ref<engine::audio_source> source;  // taken from this object at start

    // `splash`: the object that goes with a copy. Kept by id, so one that went first is skipped.
    void set_splash(const engine::game_object* splash);
    engine::game_object* splash() const;

    // The source the switches act on: `source`, or before this player has started, the source on
    // its object. Throws missing_object when there is none.
    engine::audio_source& music_source() const;

    void awake() override;
    void start() override;
    std::string_view type_name() const override { return "music_player"; }

private:
    std::uint64_t splash_id_ = 0;
};

// The music switch with two sprites. Treats every "music_play" value but 1 as off and writes 0 for
// off, 1 for on.
class music_switch : public engine::component {
public:
    std::string sprite_on = "speaker_on";
    std::string sprite_off = "speaker_off";

    void start() override;
    void toggle();  // bound to the button
    std::string_view type_name() const override { return "music_switch"; }

private:
    engine::audio_source& player_source() const;
    std::uint64_t player_id_ = 0;  // "sounds_manager", looked up at start
};

// The music switch with a sprite list: `sprites[0]` off, `sprites[1]` on. Treats only -1 as off; a press stores
// the negation of the stored value (so 0 stays 0, and plays).
class music_flip_switch : public engine::component {
public:
    std::array<std::string, 2> sprites{"speaker_off", "speaker_on"};

    void start() override;
    void toggle();  // bound to the button
    std::string_view type_name() const override { return "music_flip_switch"; }

private:
    void show(int value, engine::audio_source& source);
};

// Plays its clip on its source when the space bar goes down.
class space_bar_sound : public engine::component {
public:
    engine::clip_ptr clip;
    engine::component_ref<engine::audio_source> source;

    void start() override;
    void update() override;
    std::string_view type_name() const override { return "space_bar_sound"; }
};

// Rewrites the first text label on its object or its children once, at its start: the text as laid
// out in the scene is kept in `laid_out`, and the label shows it with its diacritics and with Arabic-Indic
// digits. It stays logical text; the renderer joins and orders it when drawing.
class shaping_label : public engine::component {
public:
    std::string laid_out;

    void start() override;
    std::string_view type_name() const override { return "shaping_label"; }
};

enum class switch_kind { on_off, flip };

// Makes `button` a music switch: an image (added if it has none) that shows "speaker_on" or
// "speaker_off", a button (added if missing) whose click toggles the music, and the switch
// component, which is returned.
engine::component& attach_music_switch(engine::game_object& button, switch_kind kind = switch_kind::on_off);

// Makes the "music_button" of every level frame built from now on a `music` switch.
void install_music_wiring();

// Adds the music player "sounds_manager" to a scene being built: a looping source with the clip
// "music" from the runtime's clip library (none if it has no such clip) and `music_player`, linked to
// `splash` if given.
engine::game_object& add_sounds_manager(engine::scene& scene, const engine::game_object* splash = nullptr);

}  // namespace audio

#pragma once
#include <span>
#include <string_view>

#include "engine/audio.hpp"

namespace audio {

inline constexpr int sample_rate = 44100;

// The names of the short clips: the tile tick and win fanfare of the board modes, then the
// interface clips of the sound master.
std::span<const std::string_view> effect_clip_names();

// One short clip by name (mono, 44100 Hz, faded in and out); null for an unknown name.
engine::clip_ptr synthesize_effect(std::string_view name);

// The background loop "music": Hijaz on D, a plucked oud-like voice over a frame-drum pulse.
// Its last sample runs into its first, so it loops without a seam.
engine::clip_ptr synthesize_music();

// Every clip of the game, by name, into the library.
void synthesize_clips(engine::clip_library& library);
// The same clips, each made when first needed: an effect when it first plays (they take a fraction
// of a millisecond), the music on the sound device's worker when it first plays there (its length
// is known without it). A game that plays no sound makes none.
void add_clips_on_demand(engine::clip_library& library);

// The music loop's length in seconds.
double music_seconds();

}  // namespace audio

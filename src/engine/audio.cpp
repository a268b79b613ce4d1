#include "engine/audio.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

void audio_source::play() {
    auto& r = rt();
    if (playing_ && r.audio()) r.audio()->stop(voice_);
    ++plays_;
    if (!clip) {
        playing_ = false;
        return;
    }
    voice_ = r.next_voice();
    started_at_ = r.time().since_start;
    playing_ = true;
    playing_loop_ = loop;
    playing_duration_ = clip->duration();
    if (r.audio()) r.audio()->play(voice_, clip, volume_, loop);
}

void audio_source::stop() {
    if (!playing_) return;
    playing_ = false;
    if (rt().audio()) rt().audio()->stop(voice_);
}

bool audio_source::is_playing() const {
    if (!playing_) return false;
    if (playing_loop_) return true;
    return rt().time().since_start < started_at_ + playing_duration_;
}

void audio_source::set_volume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (playing_ && rt().audio()) rt().audio()->set_volume(voice_, volume_);
}

}  // namespace engine

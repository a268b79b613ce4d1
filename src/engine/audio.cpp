#include "engine/audio.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/threads.hpp"

namespace engine {

std::shared_ptr<audio_clip> audio_clip::on_demand(std::string name, int sample_rate,
                                                  std::function<std::vector<float>()> make, double seconds) {
    auto clip = std::make_shared<audio_clip>();
    clip->name = std::move(name);
    clip->sample_rate = sample_rate;
    clip->pending_ = std::make_shared<pending>();
    clip->pending_->make = std::move(make);
    clip->pending_->seconds = seconds;
    return clip;
}

double audio_clip::duration() const {
    if (pending_ && pending_->seconds > 0) return pending_->seconds;
    const auto& s = pcm();
    return sample_rate > 0 ? double(s.size()) / sample_rate : 0.0;
}

const std::vector<float>& audio_clip::pcm() const {
    if (pending_ && !ready()) {
        std::call_once(pending_->once, [this] {
            samples = pending_->make();
            pending_->done.store(true, std::memory_order_release);
        });
    }
    return samples;
}

void audio_clip::prepare() const {
    if (!pending_ || ready()) return;
    std::lock_guard lock(pending_->worker_mutex);
    // Without threads the output makes the samples when it first mixes them (pcm()): in a browser
    // that is after the first touch, not before the first frame.
    if constexpr (!threads_available) return;
    if (pending_->worker.valid()) return;
    pending_->worker = std::async(std::launch::async, [this] { pcm(); });
}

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

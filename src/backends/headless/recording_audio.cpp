#include "backends/headless/recording_audio.hpp"

namespace headless {

void recording_audio::record(std::string event) {
    if (events.size() < log_limit_)
        events.push_back(std::move(event));
    else
        ++dropped_;
}

void recording_audio::play(std::uint64_t voice, engine::clip_ptr clip, float, bool loop) {
    const std::string name = clip ? clip->name : "?";
    voices_[voice] = name;
    ++plays_[name];
    record((loop ? "loop " : "play ") + name);
}

void recording_audio::stop(std::uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    record("stop " + it->second);
    voices_.erase(it);
}

void recording_audio::set_volume(std::uint64_t, float) {}

int recording_audio::plays_of(const std::string& clip_name) const {
    const auto it = plays_.find(clip_name);
    return it == plays_.end() ? 0 : it->second;
}

}  // namespace headless

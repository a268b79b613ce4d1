#include "backends/headless/recording_audio.hpp"

#include <algorithm>

namespace headless {

void recording_audio::play(std::uint64_t voice, engine::clip_ptr clip, float, bool loop) {
    const std::string name = clip ? clip->name : "?";
    voices_[voice] = name;
    events.push_back((loop ? "loop " : "play ") + name);
}

void recording_audio::stop(std::uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    events.push_back("stop " + it->second);
    voices_.erase(it);
}

void recording_audio::set_volume(std::uint64_t, float) {}

int recording_audio::plays_of(const std::string& clip_name) const {
    return int(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
        return e == "play " + clip_name || e == "loop " + clip_name;
    }));
}

}  // namespace headless

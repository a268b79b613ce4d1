#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace headless {

// An audio output that plays nothing and keeps a log of what was asked: "play move", "stop move".
class recording_audio : public engine::audio_output {
public:
    void play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop) override;
    void stop(std::uint64_t voice) override;
    void set_volume(std::uint64_t voice, float volume) override;

    std::vector<std::string> events;
    int plays_of(const std::string& clip_name) const;
    void clear() { events.clear(); }

private:
    std::map<std::uint64_t, std::string> voices_;
};

}  // namespace headless

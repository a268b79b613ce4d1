#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace headless {

// An audio output that plays nothing and keeps a log of what was asked: "play move", "stop move".
// The log is bounded, so a long headless run stays small: it keeps the first `log_limit` events
// and counts the rest; plays_of counts every play whatever the limit.
class recording_audio : public engine::audio_output {
public:
    static constexpr std::size_t default_log_limit = 10000;
    // Plays nothing and logs nothing: the game's own headless runs.
    static constexpr std::size_t no_log = 0;

    explicit recording_audio(std::size_t log_limit = default_log_limit) : log_limit_(log_limit) {}

    void play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop) override;
    void stop(std::uint64_t voice) override;
    void set_volume(std::uint64_t voice, float volume) override;

    std::vector<std::string> events;
    int plays_of(const std::string& clip_name) const;
    // Events past the log's limit, counted but not kept.
    std::size_t dropped() const { return dropped_; }
    void clear() {
        events.clear();
        plays_.clear();
        dropped_ = 0;
    }

private:
    void record(std::string event);

    std::size_t log_limit_;
    std::size_t dropped_ = 0;
    std::map<std::uint64_t, std::string> voices_;  // playing now
    std::map<std::string, int, std::less<>> plays_;
};

}  // namespace headless

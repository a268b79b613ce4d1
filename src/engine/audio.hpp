#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace engine {

// A mono clip of float samples: given at once, or made when first needed (see on_demand).
struct audio_clip {
    std::string name;
    int sample_rate = 44100;
    // Filled by `make` the first time they are needed, for a clip made on demand.
    mutable std::vector<float> samples;

    // A clip whose samples `make` returns when first needed: its length is asked (unless
    // `seconds` gives it in advance), or an output that plays it calls prepare() or pcm().
    static std::shared_ptr<audio_clip> on_demand(std::string name, int sample_rate,
                                                 std::function<std::vector<float>()> make, double seconds = 0);

    double duration() const;
    // The samples are there (true for a clip made at once); safe from any thread.
    bool ready() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }
    // The samples, made now on this thread when no other thread is making them.
    const std::vector<float>& pcm() const;
    // Starts making the samples on a worker thread, when they are not there or being made. Where
    // there are no threads it does nothing: pcm() makes them when they are first needed.
    void prepare() const;

private:
    struct pending {
        std::function<std::vector<float>()> make;
        double seconds = 0;
        std::once_flag once;
        std::atomic<bool> done{false};
        std::mutex worker_mutex;
        std::future<void> worker;  // joined when the clip goes
    };
    std::shared_ptr<pending> pending_;
};
using clip_ptr = std::shared_ptr<const audio_clip>;

// The clips of the game by name ("move", "win", "music", ...), filled at start-up and provided as
// a runtime service. A missing name gives null: the source then plays nothing.
class clip_library {
public:
    void add(clip_ptr clip) { clips_[clip->name] = std::move(clip); }
    clip_ptr get(std::string_view name) const {
        auto it = clips_.find(name);
        return it == clips_.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, c] : clips_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, clip_ptr, std::less<>> clips_;
};

// Where sound goes: the SDL device, or a recorder in headless runs.
class audio_output {
public:
    virtual ~audio_output() = default;
    virtual void play(std::uint64_t voice, clip_ptr clip, float volume, bool loop) = 0;
    virtual void stop(std::uint64_t voice) = 0;
    virtual void set_volume(std::uint64_t voice, float volume) = 0;
};

// A sound source on an object. Whether it is playing follows the engine's clock (a clip that was
// started plays for its duration, or until stopped when looping), so it is the same with any
// output and in headless runs.
class audio_source : public component {
public:
    clip_ptr clip;
    bool loop = false;

    void play();
    void stop();
    bool is_playing() const;
    float volume() const { return volume_; }
    void set_volume(float v);
    // How many times play() has been called (tests and dumps).
    int play_count() const { return plays_; }

    void on_destroy() override { stop(); }
    std::string_view type_name() const override { return "audio_source"; }

private:
    std::uint64_t voice_ = 0;
    double started_at_ = 0;
    bool playing_ = false;
    bool playing_loop_ = false;
    double playing_duration_ = 0;
    float volume_ = 1;
    int plays_ = 0;
};

}  // namespace engine

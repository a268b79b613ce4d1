#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio.hpp"

namespace sdl {

// Mixes the playing voices into mono float samples. The main thread starts, stops and sets the
// volume of voices while the audio thread mixes; one short lock guards the voice list.
class mixer {
public:
    explicit mixer(int sample_rate) : rate_(sample_rate) {}

    void play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop);
    void stop(std::uint64_t voice);
    void set_volume(std::uint64_t voice, float volume);
    // Overwrites `out` with the sum of the voices, clipped to -1..1; voices that reach their end
    // without looping are dropped. Clips at another rate are resampled linearly.
    void mix(std::span<float> out);

    std::size_t playing() const;
    int sample_rate() const { return rate_; }

private:
    struct voice {
        std::uint64_t id;
        engine::clip_ptr clip;
        double position;  // in clip samples
        double step;      // clip samples per output sample
        float volume;
        bool loop;
    };
    int rate_;
    mutable std::mutex mutex_;
    std::vector<voice> voices_;
};

// Sound on SDL's audio device: a callback that runs the mixer.
class sdl_audio_output : public engine::audio_output {
public:
    // Null (and one log line) when there is no audio device: the game then runs silent.
    static std::unique_ptr<sdl_audio_output> open();
    // The voices without a device yet: they wait at their start until start() opens one (a
    // browser page, which hears nothing before a touch, opens it after its first frame).
    static std::unique_ptr<sdl_audio_output> unopened();
    // Opens the device; false (and one log line) when there is none, and the voices stay silent.
    bool start();
    ~sdl_audio_output() override;
    sdl_audio_output(const sdl_audio_output&) = delete;
    sdl_audio_output& operator=(const sdl_audio_output&) = delete;

    void play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop) override;
    void stop(std::uint64_t voice) override;
    void set_volume(std::uint64_t voice, float volume) override;

    // Holds every voice where it is (the window lost the focus) or lets them go on.
    void pause(bool paused);
    bool paused() const { return paused_; }

    mixer& voices() { return mixer_; }
    int sample_rate() const { return mixer_.sample_rate(); }

private:
    explicit sdl_audio_output(int rate) : mixer_(rate) {}
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    mixer mixer_;
    bool paused_ = false;
};

}  // namespace sdl

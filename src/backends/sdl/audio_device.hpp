#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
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
    // Ramps everything playing down to silence over the next `samples` mixed, then drops every
    // voice: what is playing at a quit ends without a click.
    void fade_out(int samples);
    // Nothing is playing, or a fade has run to its end.
    bool silent() const;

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
    int fade_length_ = 0, fade_left_ = 0;  // samples of the fade in all, and still to mix
};

// Sound on SDL's audio device: a callback that runs the mixer.
//
// Closing is prompt. SDL's playback thread may sit in its sound server's poll until the server
// next asks for samples (PulseAudio's null sink, the sink of a machine without a sound card, asks
// nothing for up to two seconds after a stream starts), and SDL_CloseAudioDevice joins that thread
// without waking it. So while the device closes, the audio thread is sent a signal whose handler
// does nothing: the poll returns, SDL sees the device is closing, lets the last buffer drain and
// disconnects as it always does.
class sdl_audio_output : public engine::audio_output {
public:
    // Opens the default device now. Null (and one log line) when there is none: the game then
    // runs silent.
    static std::unique_ptr<sdl_audio_output> open();
    // Opens it on a thread of its own and returns at once, so that the first frame does not wait
    // for the sound server: voices played meanwhile are mixed from the moment it opens. When it
    // will not open, one log line, and the game runs silent.
    static std::unique_ptr<sdl_audio_output> open_in_background();
    // The voices without a device yet, until start() opens it on this thread: a browser page,
    // which has no second thread and hears nothing before a touch, opens it after its first frame.
    // Voices played meanwhile are mixed from the moment it opens.
    static std::unique_ptr<sdl_audio_output> unopened();
    // False (and one log line) when the device will not open: the game then runs silent.
    bool start();
    ~sdl_audio_output() override;
    sdl_audio_output(const sdl_audio_output&) = delete;
    sdl_audio_output& operator=(const sdl_audio_output&) = delete;

    void play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop) override;
    void stop(std::uint64_t voice) override;
    void set_volume(std::uint64_t voice, float volume) override;

    // Holds every voice where it is (the window lost the focus) or lets them go on.
    void pause(bool paused);
    bool paused() const;
    // Waits for a device being opened in the background: true once it is open, false when it
    // would not open.
    bool wait_until_open();

    mixer& voices() { return mixer_; }
    int sample_rate() const { return mixer_.sample_rate(); }

private:
    enum class state { opening, open, silent };
    explicit sdl_audio_output(int rate) : mixer_(rate) {}
    // Starts the subsystem and opens the device; false (and one log line) when either fails.
    bool open_device();
    void close_device();
    static void callback(void* self, Uint8* stream, int bytes);

    mixer mixer_;
    mutable std::mutex mutex_;  // the device's state and pause, set from both threads
    std::atomic<state> state_{state::opening};
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    bool paused_ = false;
    int buffer_samples_ = 0;
    std::thread opener_;
    std::atomic<int> audio_thread_{0};            // the kernel's id of SDL's audio thread, once it has mixed
    std::atomic<std::int64_t> last_mixed_ns_{0};  // steady clock
    std::atomic<std::uint64_t> buffers_mixed_{0};
};

}  // namespace sdl

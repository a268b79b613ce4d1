#include "backends/sdl/audio_device.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/log.hpp"
#include "engine/threads.hpp"

namespace sdl {
namespace {

// While it lives, ALSA keeps its complaints to itself. On a machine without a sound card SDL's
// ALSA driver prints a handful of lines while it looks for one; the game says once, in its own
// log, that it plays silent. ALSA is the library SDL itself loads; where it is absent there is
// nothing to quieten.
class quiet_alsa {
public:
    quiet_alsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (lib_) set_ = reinterpret_cast<set_handler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&ignore);
#endif
    }
    ~quiet_alsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        if (set_) set_(nullptr);  // ALSA's own handler again
        if (lib_) dlclose(lib_);
#endif
    }
    quiet_alsa(const quiet_alsa&) = delete;
    quiet_alsa& operator=(const quiet_alsa&) = delete;

private:
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    using handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    using set_handler = int (*)(handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* lib_ = nullptr;
    set_handler set_ = nullptr;
#endif
};

}  // namespace

// --- mixer --------------------------------------------------------------------------------------

void mixer::play(std::uint64_t id, engine::clip_ptr clip, float volume, bool loop) {
    if (!clip || clip->sample_rate <= 0 || (clip->ready() && clip->samples.empty())) return;
    // A clip made on demand is made off this thread; its voice waits at its start until then.
    clip->prepare();
    const double step = double(clip->sample_rate) / double(rate_);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const voice& v) { return v.id == id; });
    voices_.push_back({id, std::move(clip), 0.0, step, std::clamp(volume, 0.f, 1.f), loop});
}

void mixer::stop(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const voice& v) { return v.id == id; });
}

void mixer::set_volume(std::uint64_t id, float volume) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == id) v.volume = std::clamp(volume, 0.f, 1.f);
}

std::size_t mixer::playing() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void mixer::fade_out(int samples) {
    std::lock_guard lock(mutex_);
    if (voices_.empty() || fade_left_ > 0) return;
    fade_length_ = fade_left_ = std::max(samples, 1);
}

bool mixer::silent() const {
    std::lock_guard lock(mutex_);
    return voices_.empty();
}

void mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        // A clip made on demand is being made on another thread: its voice waits. Without threads
        // it is made here, the first time it is mixed.
        if (!v.clip->ready() && engine::threads_available) continue;
        const auto& s = v.clip->pcm();
        const double n = double(s.size());
        for (float& o : out) {
            if (v.position >= n) {
                if (!v.loop) break;
                v.position -= n * std::floor(v.position / n);
            }
            const auto i = std::size_t(v.position);
            const float frac = float(v.position - double(i));
            // The sample after the last is the first again for a loop, silence otherwise.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.f);
            o += (s[i] + (next - s[i]) * frac) * v.volume;
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const voice& v) {
        return !v.loop && v.clip->ready() && v.position >= double(v.clip->samples.size());
    });
    if (fade_left_ > 0) {
        for (float& o : out) {
            o *= float(std::max(fade_left_, 0)) / float(fade_length_);
            --fade_left_;
        }
        if (fade_left_ <= 0) {
            voices_.clear();
            fade_left_ = 0;
        }
    }
    for (float& o : out) o = std::clamp(o, -1.f, 1.f);
}

// --- the device ---------------------------------------------------------------------------------

namespace {

// Sent to the audio thread to wake it from a poll while the device closes; its handler does
// nothing. A real-time signal nobody else here uses, taken only while it is unclaimed.
int wake_signal() { return SIGRTMIN + 5; }

bool can_wake_audio_thread() {
    static const bool installed = [] {
        struct sigaction old {};
        if (sigaction(wake_signal(), nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
            return false;
        struct sigaction wake {};
        wake.sa_handler = [](int) {};
        sigemptyset(&wake.sa_mask);
        // Only polls and sleeps return early; reads and writes carry on.
        wake.sa_flags = SA_RESTART;
        return sigaction(wake_signal(), &wake, nullptr) == 0;
    }();
    return installed;
}

}  // namespace

std::unique_ptr<sdl_audio_output> sdl_audio_output::open() {
    auto self = std::unique_ptr<sdl_audio_output>(new sdl_audio_output(44100));
    if (!self->open_device()) return nullptr;
    return self;
}

std::unique_ptr<sdl_audio_output> sdl_audio_output::open_in_background() {
    auto self = std::unique_ptr<sdl_audio_output>(new sdl_audio_output(44100));
    self->opener_ = std::thread([s = self.get()] { s->open_device(); });
    return self;
}

std::unique_ptr<sdl_audio_output> sdl_audio_output::unopened() {
    return std::unique_ptr<sdl_audio_output>(new sdl_audio_output(44100));
}

bool sdl_audio_output::start() { return state_ == state::open || open_device(); }

bool sdl_audio_output::open_device() {
    const quiet_alsa quiet;
    can_wake_audio_thread();  // before SDL's audio thread exists, so it starts with the handler
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log_info(std::string("no audio device, playing silent: ") + SDL_GetError());
        state_ = state::silent;
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer_.sample_rate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device starts paused: it plays once its state below is set.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        // The destructor gives the subsystem back: quitting here too would take it from whoever
        // else holds it.
        engine::log_info(std::string("no audio device, playing silent: ") + SDL_GetError());
        state_ = state::silent;
        return false;
    }
    std::lock_guard lock(mutex_);
    device_ = dev;
    buffer_samples_ = have.samples;
    state_ = state::open;
    SDL_PauseAudioDevice(dev, paused_ ? 1 : 0);
    return true;
}

bool sdl_audio_output::wait_until_open() {
    if (opener_.joinable()) opener_.join();
    return state_ == state::open;
}

sdl_audio_output::~sdl_audio_output() {
    if (opener_.joinable()) opener_.join();
    if (device_) close_device();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void sdl_audio_output::close_device() {
    using namespace std::chrono;
    // What is playing ends in a short fade rather than a click: the callback mixes the fade into
    // its next buffer, and SDL lets that drain before it disconnects. Not worth waiting for when
    // the server is not asking for samples: before its first request, or when the callback has
    // not run for longer than a buffer lasts.
    const auto period = microseconds(std::int64_t(1e6) * buffer_samples_ / mixer_.sample_rate());
    const auto since_mixed = steady_clock::now().time_since_epoch() - nanoseconds(last_mixed_ns_.load());
    if (!paused() && !mixer_.silent() && buffers_mixed_.load() > 1 && since_mixed < period + milliseconds(5)) {
        mixer_.fade_out(mixer_.sample_rate() / 100);
        const auto give_up = steady_clock::now() + period + milliseconds(2);
        while (!mixer_.silent() && steady_clock::now() < give_up) std::this_thread::sleep_for(milliseconds(1));
    }
    std::atomic<bool> closed{false};
    std::thread waker;
    // A browser page has neither SDL's audio thread nor one to wake it with.
#if !defined(__EMSCRIPTEN__)
    const int audio_thread = audio_thread_.load();
    if (audio_thread != 0 && can_wake_audio_thread())
        waker = std::thread([&closed, audio_thread] {
            while (!closed.load()) {
                tgkill(getpid(), audio_thread, wake_signal());
                std::this_thread::sleep_for(milliseconds(2));
            }
        });
#endif
    SDL_CloseAudioDevice(device_);
    closed = true;
    if (waker.joinable()) waker.join();
    device_ = 0;
}

void sdl_audio_output::callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<sdl_audio_output*>(self);
    out->audio_thread_.store(int(gettid()), std::memory_order_relaxed);
    out->buffers_mixed_.fetch_add(1, std::memory_order_relaxed);
    out->last_mixed_ns_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    out->mixer_.mix({reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float)});
}

void sdl_audio_output::play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop) {
    if (state_ == state::silent) return;
    mixer_.play(voice, std::move(clip), volume, loop);
}
void sdl_audio_output::stop(std::uint64_t voice) { mixer_.stop(voice); }
void sdl_audio_output::set_volume(std::uint64_t voice, float volume) { mixer_.set_volume(voice, volume); }

void sdl_audio_output::pause(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool sdl_audio_output::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

}  // namespace sdl

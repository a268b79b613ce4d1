#include "backends/sdl/audio_device.hpp"

#include <algorithm>
#include <cmath>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/log.hpp"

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
    using handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    using set_handler = int (*)(handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* lib_ = nullptr;
    set_handler set_ = nullptr;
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

void mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (!v.clip->ready()) continue;
        const auto& s = v.clip->samples;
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
    for (float& o : out) o = std::clamp(o, -1.f, 1.f);
}

// --- the device ---------------------------------------------------------------------------------

std::unique_ptr<sdl_audio_output> sdl_audio_output::open() {
    const quiet_alsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log_info(std::string("no audio device, playing silent: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = callback;
    // The callback gets its object only once the device is open: it starts paused, and the
    // object is filled in before unpausing.
    auto self = std::unique_ptr<sdl_audio_output>(new sdl_audio_output(0, want.freq));
    want.userdata = self.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        // The object's destructor gives the subsystem back: quitting here too would take it from
        // whoever else holds it.
        engine::log_info(std::string("no audio device, playing silent: ") + SDL_GetError());
        return nullptr;
    }
    self->device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return self;
}

sdl_audio_output::~sdl_audio_output() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void sdl_audio_output::callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<sdl_audio_output*>(self);
    out->mixer_.mix({reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float)});
}

void sdl_audio_output::play(std::uint64_t voice, engine::clip_ptr clip, float volume, bool loop) {
    mixer_.play(voice, std::move(clip), volume, loop);
}
void sdl_audio_output::stop(std::uint64_t voice) { mixer_.stop(voice); }
void sdl_audio_output::set_volume(std::uint64_t voice, float volume) { mixer_.set_volume(voice, volume); }

void sdl_audio_output::pause(bool paused) {
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace sdl

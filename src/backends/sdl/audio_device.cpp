#include "backends/sdl/audio_device.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/threads.hpp"

namespace sdl {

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
    for (float& o : out) o = std::clamp(o, -1.f, 1.f);
}

// --- the device ---------------------------------------------------------------------------------

std::unique_ptr<sdl_audio_output> sdl_audio_output::open() {
    auto out = unopened();
    return out->start() ? std::move(out) : nullptr;
}

std::unique_ptr<sdl_audio_output> sdl_audio_output::unopened() {
    return std::unique_ptr<sdl_audio_output>(new sdl_audio_output(44100));
}

bool sdl_audio_output::start() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log_info(std::string("no audio device, playing silent: ") + SDL_GetError());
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::log_info(std::string("no audio device, playing silent: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

sdl_audio_output::~sdl_audio_output() {
    if (device_) SDL_CloseAudioDevice(device_);
    // Only what this output took is given back: quitting otherwise would take it from whoever
    // else holds it.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace sdl

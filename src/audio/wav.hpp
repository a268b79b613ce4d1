#pragma once
#include <stdexcept>
#include <string>

#include "engine/audio.hpp"

namespace audio {

// A WAV file that could not be read: the message names the file and what is wrong with it.
struct wav_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the clip as 16-bit PCM mono. Throws wav_error when the file cannot be written.
void write_wav(const std::string& path, const engine::audio_clip& clip);

// Reads a 16-bit PCM mono file back into float samples.
engine::audio_clip read_wav(const std::string& path);

}  // namespace audio

#include "audio/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace audio {
namespace {

void put16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(char(value & 0xff));
    out.push_back(char(value >> 8));
}
void put32(std::vector<char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}
std::uint32_t get32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}
std::uint16_t get16(const unsigned char* bytes) { return std::uint16_t(bytes[0] | bytes[1] << 8); }

}  // namespace

void write_wav(const std::string& path, const engine::audio_clip& clip) {
    const auto data_bytes = std::uint32_t(clip.samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + data_bytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, std::uint32_t(clip.sample_rate));
    put32(out, std::uint32_t(clip.sample_rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_bytes);
    for (float v : clip.samples) {
        const auto sample = std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        put16(out, std::uint16_t(sample));
    }
    std::ofstream file(path, std::ios::binary);
    if (!file.write(out.data(), std::streamsize(out.size())) || !file.flush())
        throw wav_error(path + ": cannot write the file");
}

engine::audio_clip read_wav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw wav_error(path + ": cannot open the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& what) { return wav_error(path + ": " + what); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF WAVE file");
    engine::audio_clip clip;
    bool have_format = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = get32(chunk + 4);
        if (size > bytes.size() - at - 8) throw fail("chunk at byte " + std::to_string(at) + " runs past the end");
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw fail("format chunk is too short");
            if (get16(body) != 1) throw fail("not PCM (format " + std::to_string(get16(body)) + ")");
            if (get16(body + 2) != 1) throw fail(std::to_string(get16(body + 2)) + " channels, expected mono");
            if (get16(body + 14) != 16) throw fail(std::to_string(get16(body + 14)) + "-bit samples, expected 16");
            clip.sample_rate = int(get32(body + 4));
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) throw fail("data chunk before the format chunk");
            clip.samples.resize(size / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = float(std::int16_t(get16(body + 2 * i))) / 32767.f;
            return clip;
        }
        at += 8 + size + (size & 1);
    }
    throw fail("no data chunk");
}

}  // namespace audio

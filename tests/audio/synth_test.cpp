#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

#include <unistd.h>

#include "audio/synth.hpp"
#include "audio/wav.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

float peak(std::span<const float> s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}
double rms(std::span<const float> s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    return s.empty() ? 0 : std::sqrt(e / double(s.size()));
}

// Power near `freq` over Hann-windowed blocks (Goertzel).
double tone_power(const std::vector<float>& s, double freq, int rate) {
    const std::size_t block = 8192;
    const double k = 2 * std::cos(2 * pi * freq / rate);
    double total = 0;
    for (std::size_t at = 0; at + block <= s.size(); at += block) {
        double s1 = 0, s2 = 0;
        for (std::size_t i = 0; i < block; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * pi * double(i) / double(block - 1));
            const double s0 = w * s[at + i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        total += s1 * s1 + s2 * s2 - k * s1 * s2;
    }
    return total;
}

TEST(synthesized_effects, every_clip_is_short_faded_and_below_clipping) {
    engine::clip_library lib;
    audio::synthesize_clips(lib);
    ASSERT_EQ(audio::effect_clip_names().size(), 15u);
    for (auto name : audio::effect_clip_names()) {
        SCOPED_TRACE(std::string(name));
        auto clip = lib.get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sample_rate, 44100);
        EXPECT_GT(clip->duration(), 0.04);
        EXPECT_LT(clip->duration(), 1.6);
        const auto& s = clip->samples;
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_LT(peak(s), 0.9f);
        EXPECT_GT(peak(s), 0.2f) << "audible";
        // Faded at both ends: no click when it starts or is cut off.
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
    }
    EXPECT_EQ(audio::synthesize_effect("no such clip"), nullptr);
}

TEST(synthesized_effects, the_interface_clips_sound_different) {
    // Each name has a sound of its own: no two clips are one and the same waveform.
    const auto names = audio::effect_clip_names();
    std::vector<engine::clip_ptr> clips;
    for (auto n : names) clips.push_back(audio::synthesize_effect(n));
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_NE(clips[i]->samples, clips[j]->samples) << names[i] << " and " << names[j];
}

// The music loop, written to a WAV file and read back: what the player hears.
struct music_recording : ::testing::Test {
    static inline engine::audio_clip loop;
    static void SetUpTestSuite() {
        // Test cases may run in parallel processes: each writes a file of its own.
        const auto path =
            std::filesystem::path(::testing::TempDir()) / ("huroof_music_loop_" + std::to_string(getpid()) + ".wav");
        audio::write_wav(path.string(), *audio::synthesize_music());
        loop = audio::read_wav(path.string());
        std::filesystem::remove(path);
    }
};

TEST_F(music_recording, is_a_loop_of_sixteen_to_thirty_seconds_without_clipping_or_offset) {
    const auto& s = loop.samples;
    EXPECT_EQ(loop.sample_rate, 44100);
    EXPECT_GE(loop.duration(), 16.0);
    EXPECT_LE(loop.duration(), 30.0);
    EXPECT_LT(peak(s), 0.9f);
    const double mean = std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
    EXPECT_LT(std::abs(mean), 1e-3) << "DC offset";
    const double level = rms(s);
    EXPECT_GT(level, 0.05) << "not silent";
    EXPECT_LT(level, 0.35) << "soft background";
    // No silent stretch anywhere: the pulse carries on under the melody.
    for (std::size_t at = 0; at + 22050 <= s.size(); at += 22050)
        EXPECT_GT(rms(std::span(s).subspan(at, 22050)), 0.01) << "half second at " << double(at) / 44100;
}

TEST_F(music_recording, the_last_sample_runs_into_the_first) {
    const auto& s = loop.samples;
    // The jump from the last sample to the first is no larger than the steps leading up to it: the
    // notes still ringing at the end go on ringing at the start.
    float before = 0;
    for (std::size_t i = s.size() - 1001; i + 1 < s.size(); ++i) before = std::max(before, std::abs(s[i + 1] - s[i]));
    EXPECT_LE(std::abs(s.front() - s.back()), before);
    // The level carries across the loop point: the change from the quarter second before it to the
    // one after is no more abrupt than changes inside the piece (measured every 50 ms).
    const std::size_t q = 11025;
    auto ratio_at = [&](std::size_t at) {
        return rms(std::span(s).subspan(at, q)) / rms(std::span(s).subspan(at - q, q));
    };
    double lowest = 1e9, highest = 0;
    for (std::size_t at = q; at + q <= s.size(); at += 2205) {
        lowest = std::min(lowest, ratio_at(at));
        highest = std::max(highest, ratio_at(at));
    }
    const double seam_ratio = rms(std::span(s).first(q)) / rms(std::span(s).last(q));
    EXPECT_LE(seam_ratio, highest);
    EXPECT_GE(seam_ratio, lowest);
}

TEST_F(music_recording, the_melody_keeps_to_the_hijaz_scale) {
    // Hijaz on D: D Eb F# G A Bb C. Over two octaves of the melody's range, the scale's tones carry far
    // more energy than the five tones outside it (E, F, G#, B, C#).
    const auto& s = loop.samples;
    auto pitch_class_power = [&](int pc) {
        double p = 0;
        for (int midi = 48 + pc; midi <= 84; midi += 12)
            p += tone_power(s, 440.0 * std::pow(2.0, (midi - 69) / 12.0), 44100);
        return p;
    };
    double in_scale = 0, outside = 0;
    for (int pc : {2, 3, 6, 7, 9, 10, 0}) in_scale += pitch_class_power(pc);
    for (int pc : {4, 5, 8, 11, 1}) outside += pitch_class_power(pc);
    EXPECT_GT(in_scale / 7, 10 * outside / 5);
    // F# and not F: the augmented second that gives the maqam its color.
    EXPECT_GT(pitch_class_power(6), 5 * pitch_class_power(5));
}

// --- the WAV reader's errors ---------------------------------------------------------------------

TEST(wav_files, damaged_files_are_refused_with_their_name_and_fault) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("huroof_wav_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::audio_clip c;
    c.samples = {0.f, 0.5f, -0.5f, 1.5f};
    const auto good = (dir / "huroof_good.wav").string();
    audio::write_wav(good, c);
    const auto back = audio::read_wav(good);
    ASSERT_EQ(back.samples.size(), 4u);
    EXPECT_NEAR(back.samples[1], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(back.samples[3], 1.f) << "clamped when written";

    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        std::string name, bytes, fault;
    } cases[] = {
        {"text.wav", "hello", "not a RIFF WAVE file"},
        {"cut.wav", bytes.substr(0, 30), "runs past the end"},
        {"stereo.wav", bytes.substr(0, 22) + '\x02' + bytes.substr(23), "2 channels"},
        {"nodata.wav", bytes.substr(0, 36), "no data chunk"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto path = (dir / ("huroof_" + k.name)).string();
        std::ofstream(path, std::ios::binary) << k.bytes;
        try {
            audio::read_wav(path);
            ADD_FAILURE() << "read a damaged file";
        } catch (const audio::wav_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.fault), std::string::npos) << e.what();
        }
        std::filesystem::remove(path);
    }
    EXPECT_THROW(audio::read_wav((dir / "huroof_absent.wav").string()), audio::wav_error);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(clips_on_demand, are_made_only_when_needed_and_are_the_clips_made_at_once) {
    engine::clip_library lib;
    audio::add_clips_on_demand(lib);
    auto music = lib.get("music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->duration(), audio::music_seconds(), 1e-9);
    EXPECT_FALSE(music->ready()) << "the loop's length is known without making it";
    for (auto name : audio::effect_clip_names()) {
        SCOPED_TRACE(std::string(name));
        auto clip = lib.get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->ready()) << "nothing is made before it is needed";
        const auto made_at_once = audio::synthesize_effect(name);
        EXPECT_DOUBLE_EQ(clip->duration(), made_at_once->duration()) << "its length makes it";
        EXPECT_TRUE(clip->ready());
        EXPECT_EQ(clip->pcm(), made_at_once->samples);
    }
}

}  // namespace

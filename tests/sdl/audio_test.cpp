// The mixer behind the audio device, and opening the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "backends/sdl/audio_device.hpp"
#include "engine/log.hpp"

namespace {

engine::clip_ptr clip(std::vector<float> samples, int rate = 100) {
    auto c = std::make_shared<engine::audio_clip>();
    c->name = "c";
    c->sample_rate = rate;
    c->samples = std::move(samples);
    return c;
}

std::vector<float> mix(sdl::mixer& m, std::size_t n) {
    std::vector<float> out(n, 9.f);  // whatever was there before is overwritten
    m.mix(out);
    return out;
}

void expect_samples(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " at " << i;
}

TEST(mixer, plays_voices_at_their_volume_until_the_end_or_forever_when_looping) {
    struct mix_case {
        const char* name;
        std::vector<float> samples;
        float volume;
        bool loop;
        std::vector<float> first, second;  // two mixes of four samples
        std::size_t playing_after;
    };
    const mix_case cases[] = {
        {"a short clip ends and is dropped",
         {0.5f, -0.5f, 0.25f},
         1.f,
         false,
         {0.5f, -0.5f, 0.25f, 0},
         {0, 0, 0, 0},
         0},
        {"volume scales", {0.5f, -0.5f, 0.25f}, 0.5f, false, {0.25f, -0.25f, 0.125f, 0}, {0, 0, 0, 0}, 0},
        {"a loop wraps", {0.1f, 0.2f, 0.3f}, 1.f, true, {0.1f, 0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f, 0.2f}, 1},
        {"volume above 1 is 1", {0.5f}, 3.f, false, {0.5f, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        sdl::mixer m(100);
        m.play(1, clip(c.samples), c.volume, c.loop);
        expect_samples(mix(m, 4), c.first, c.name);
        expect_samples(mix(m, 4), c.second, c.name);
        EXPECT_EQ(m.playing(), c.playing_after) << c.name;
    }
}

TEST(mixer, voices_add_up_clip_to_full_scale_and_obey_stop_volume_and_restart) {
    sdl::mixer m(100);
    m.play(1, clip({0.75f, 0.75f, 0.75f, 0.75f}), 1.f, true);
    m.play(2, clip({0.5f, -0.5f, 0.5f, -0.5f}), 1.f, true);
    expect_samples(mix(m, 4), {1.f, 0.25f, 1.f, 0.25f}, "summed and clipped");
    m.set_volume(2, 0.5f);
    expect_samples(mix(m, 2), {1.f, 0.5f}, "second voice at half volume");
    m.stop(1);
    expect_samples(mix(m, 2), {0.25f, -0.25f}, "first voice stopped");
    m.play(2, clip({0.1f, 0.2f}), 1.f, false);  // the same voice again: starts over with the new clip
    EXPECT_EQ(m.playing(), 1u);
    expect_samples(mix(m, 3), {0.1f, 0.2f, 0}, "restarted");
    m.stop(99);                      // unknown voices are ignored
    m.play(3, clip({}), 1.f, true);  // an empty clip plays nothing
    m.play(4, nullptr, 1.f, false);
    EXPECT_EQ(m.playing(), 0u);
}

TEST(mixer, clips_at_another_rate_are_resampled) {
    sdl::mixer m(200);
    m.play(1, clip({0.f, 1.f, 0.f}, 100), 1.f, false);
    expect_samples(mix(m, 8), {0.f, 0.5f, 1.f, 0.5f, 0.f, 0.f, 0, 0}, "twice as many samples, interpolated");
    EXPECT_EQ(m.playing(), 0u);
}

TEST(mixer, a_fade_out_ramps_what_plays_to_silence_then_drops_every_voice) {
    sdl::mixer m(100);
    EXPECT_TRUE(m.silent());
    m.fade_out(4);  // nothing playing: nothing to fade
    m.play(1, clip({0.8f}), 1.f, true);
    m.play(2, clip({0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}), 1.f, false);
    expect_samples(mix(m, 2), {1.f, 1.f}, "before the fade, summed and clipped");
    m.fade_out(4);
    EXPECT_FALSE(m.silent()) << "the fade has not been mixed yet";
    expect_samples(mix(m, 3), {1.f, 0.75f, 0.5f}, "ramped down, then clipped");
    expect_samples(mix(m, 3), {0.25f, 0.f, 0.f}, "silent once the fade has run");
    EXPECT_TRUE(m.silent());
    EXPECT_EQ(m.playing(), 0u) << "the loop is dropped too";
}

TEST(audio_device, opens_on_a_device_and_goes_silent_without_one) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::log_capture log;
        auto out = sdl::sdl_audio_output::open();
        ASSERT_TRUE(out) << "SDL's dummy device";
        EXPECT_GT(out->sample_rate(), 0);
        out->play(1, clip({0.1f, 0.2f}, 44100), 1.f, true);
        EXPECT_EQ(out->voices().playing(), 1u);
        out->stop(1);
        EXPECT_EQ(out->voices().playing(), 0u);
        EXPECT_EQ(log.entries().size(), 0u);
    }
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::log_capture log;
    EXPECT_FALSE(sdl::sdl_audio_output::open());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].line.find("no audio device, playing silent"), std::string::npos);
    unsetenv("SDL_AUDIODRIVER");
}

// SDL's dummy driver mixes in real time on its own thread, as a sound card would.
TEST(audio_device, opened_in_the_background_plays_what_was_asked_before_it_opened_and_closes_for_a_reopen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto played_out = [](sdl::sdl_audio_output& out) {
        for (int i = 0; i < 2000 && out.voices().playing() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return out.voices().playing() == 0;
    };
    {
        auto out = sdl::sdl_audio_output::open_in_background();
        ASSERT_TRUE(out);
        out->play(1, clip(std::vector<float>(441, 0.1f), 44100), 1.f, false);  // 10 ms
        ASSERT_TRUE(out->wait_until_open());
        EXPECT_TRUE(played_out(*out)) << "the voice asked for before the device opened was mixed";
        out->play(2, clip({0.1f, 0.2f}, 44100), 1.f, true);  // still playing when it closes
    }
    {
        auto out = sdl::sdl_audio_output::open_in_background();
        out->pause(true);  // the window lost the focus while the device was opening
        ASSERT_TRUE(out->wait_until_open()) << "the device opens again after a close with a voice playing";
        out->play(1, clip(std::vector<float>(441, 0.1f), 44100), 1.f, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_EQ(out->voices().playing(), 1u) << "held while paused";
        out->pause(false);
        EXPECT_TRUE(played_out(*out));
    }
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::log_capture log;
    auto silent = sdl::sdl_audio_output::open_in_background();
    EXPECT_FALSE(silent->wait_until_open());
    silent->play(1, clip({0.1f}, 44100), 1.f, true);
    EXPECT_EQ(silent->voices().playing(), 0u) << "a game without a device keeps no voices";
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].line.find("no audio device, playing silent"), std::string::npos);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(audio_device, a_device_that_will_not_open_leaves_the_audio_subsystem_to_its_other_users) {
    // SDL's disk driver starts, then fails to open its device on a file that cannot exist.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null/huroof.raw", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        engine::log_capture log;
        EXPECT_FALSE(sdl::sdl_audio_output::open());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_NE(log.entries()[0].line.find("no audio device, playing silent"), std::string::npos);
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "still held by this test";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");
}

TEST(mixer, a_voice_whose_clip_is_still_being_made_waits_at_its_start) {
    std::promise<void> go;
    auto made = go.get_future().share();
    auto c = engine::audio_clip::on_demand("late", 100, [made] {
        made.wait();
        return std::vector<float>{0.5f, 0.25f};
    });
    sdl::mixer m(100);
    m.play(1, c, 1.f, false);  // starts making it on a worker
    expect_samples(mix(m, 2), {0.f, 0.f}, "silent while it is made");
    EXPECT_EQ(m.playing(), 1u) << "and still waiting to play";
    go.set_value();
    for (int i = 0; i < 2000 && !c->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(c->ready());
    expect_samples(mix(m, 3), {0.5f, 0.25f, 0.f}, "from its first sample once made");
    EXPECT_EQ(m.playing(), 0u);
}

}  // namespace

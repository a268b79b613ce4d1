// The headless audio output's log stays bounded however long a run goes, and its counts stay exact.
#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/recording_audio.hpp"

namespace {

TEST(recording_audio, a_long_run_keeps_a_bounded_log_and_exact_play_counts) {
    auto clip = std::make_shared<engine::audio_clip>();
    clip->name = "move";
    struct limit_case {
        std::size_t limit;
        std::size_t kept;
    };
    for (const auto& c : {limit_case{16, 16}, limit_case{headless::recording_audio::no_log, 0}}) {
        headless::recording_audio out(c.limit);
        for (std::uint64_t voice = 1; voice <= 100000; ++voice) {
            out.play(voice, clip, 1.f, false);
            out.stop(voice);
        }
        EXPECT_EQ(out.events.size(), c.kept);
        EXPECT_EQ(out.dropped(), 200000 - c.kept);
        EXPECT_EQ(out.plays_of("move"), 100000);
        if (c.kept) {
            EXPECT_EQ(out.events.front(), "play move");
        }
    }
}

}  // namespace

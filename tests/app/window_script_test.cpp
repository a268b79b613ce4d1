// The real window runs scripts and --frames on its own frames and quits by itself; its
// screenshots are what it shows. On SDL's dummy video driver, which needs no display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/process.hpp"

namespace {

struct window_run : testing::Test {
    const std::string dir = testing::TempDir() + "/window_script_" + std::to_string(::getpid());
    const std::string prefs = dir + "/prefs.sqlite3";

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    test::process_result huroof(std::vector<std::string> args, const std::string& script = {}) {
        std::vector<std::string> argv{HUROOF_BINARY, "--mute", "--prefs", prefs, "--ads", "fill=0", "--seed", "3"};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::run_process(argv, script, {"SDL_VIDEODRIVER=dummy"});
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream stream;
        stream << in.rdbuf();
        return stream.str();
    }
};

TEST_F(window_run, a_script_plays_in_the_window_and_its_screenshots_are_the_windows_picture) {
    const std::string shot = dir + "/level.png", last = dir + "/last.png";
    const auto r = huroof({"--size", "270x480", "--script", "-", "--screenshot", last},
                          "load 1\ndrag 300 900 800 900 8\nwait 0.5\ndump object text1\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("active="), std::string::npos) << "dumps print as in a headless run: " << r.out;
    for (const auto& path : {shot, last}) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        ASSERT_TRUE(surface) << path;
        EXPECT_EQ(surface->w, 270) << "the window's size, not the canvas's";
        EXPECT_EQ(surface->h, 480);
        SDL_FreeSurface(surface);
    }
    // The same scene, scripted the same way, drawn offscreen at that size.
    const std::string headless = dir + "/headless.png";
    const auto h = huroof({"--headless", "--size", "270x480", "--script", "-"},
                          "load 1\ndrag 300 900 800 900 8\nwait 0.5\nscreenshot " + headless + "\n");
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(read(shot), read(headless)) << "the window shows what the offscreen renderer draws";
}

TEST_F(window_run, frames_run_back_to_back_and_quit_and_the_perf_file_tells_when_the_first_was_shown) {
    const std::string perf = dir + "/perf.txt";
    const auto r = huroof({"--scene", "1", "--frames", "30", "--perf-file", perf});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = read(perf);
    EXPECT_NE(text.find("frames=30\n"), std::string::npos) << text;
    const auto at = text.find("first_frame_ns=");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_GT(std::stoll(text.substr(at + 15)), 1'600'000'000'000'000'000LL) << "a wall-clock time: " << text;
}

TEST_F(window_run, a_bad_script_line_stops_the_window_with_status_2) {
    const auto r = huroof({"--script", "-"}, "frames 2\nfly away\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script line 2: unknown command 'fly'"), std::string::npos) << r.err;
}

TEST_F(window_run, a_machine_without_sound_says_so_once_and_only_when_asked) {
    // ALSA named, so the run looks for a card even where a sound server would answer; on a machine
    // without one the driver's own complaints must not reach the terminal.
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        std::vector<std::string> argv{HUROOF_BINARY, "--prefs", prefs, "--ads", "fill=0", "--frames", "5"};
        if (verbose) argv.push_back("--verbose");
        const auto r = test::run_process(argv, {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
        std::size_t lines = 0;
        for (std::size_t at = r.err.find("no audio device"); at != std::string::npos;
             at = r.err.find("no audio device", at + 1))
            ++lines;
        EXPECT_LE(lines, verbose ? 1u : 0u) << r.err;
        if (!verbose) {
            EXPECT_EQ(r.err, "") << "a quiet run prints nothing";
        }
    }
}

}  // namespace

// Tap-to-spell's display line as the player sees it: the game's own picture of it, after one tap
// and after a second. The first tapped letter must stand at the right, where Arabic starts, and
// stay there as the entry grows leftwards.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/scene_list.hpp"
#include "support/process.hpp"

namespace {

struct span {
    int from, to;  // columns, inclusive
};

// The runs of columns that hold ink (light letters on the line's dark ground) in a band of the
// picture, right to left.
std::vector<span> ink_runs(const std::string& png, int x0, int x1, int y0, int y1) {
    std::vector<span> runs;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return runs;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto lit = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return (p[0] + p[1] + p[2]) / 3 > 140;
    };
    bool in = false;
    for (int x = x1; x >= x0; --x) {
        bool any = false;
        for (int y = y0; y <= y1 && !any; ++y) any = lit(x, y);
        if (any && !in) runs.push_back({x, x});
        if (any) runs.back().from = x;
        in = any;
    }
    SDL_FreeSurface(s);
    return runs;
}

TEST(tap_to_spell_display, the_first_tapped_letter_stands_at_the_right_as_the_entry_grows) {
    const auto dir = std::filesystem::temp_directory_path() / ("huroof-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string one = (dir / "one.png").string(), two = (dir / "two.png").string();
    const int level1 = shell::first_scene_of("tap_to_spell");
    // Level 1: ز on tile 5, ك on tile 8; "ز" then "ك" is no word, so the entry stays.
    const auto r = test::run_process({HUROOF_BINARY, "--headless", "--ads", "fill=0", "--script", "-"},
                                     "load game" + std::to_string(level1) + "\nframes 3\ntap 5\nframes 2\nscreenshot " +
                                         one + "\ntap 8\nframes 2\nscreenshot " + two + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The line "display_text": 800 x 120 about (630, 1160) on the canvas, which the screenshot is.
    const auto first = ink_runs(one, 240, 1020, 1110, 1210);
    const auto both = ink_runs(two, 240, 1020, 1110, 1210);
    ASSERT_EQ(first.size(), 1u) << "one letter";
    ASSERT_EQ(both.size(), 2u) << "two letters, apart (ز does not join the letter after it)";
    // The rightmost letter of the two is the first one, where it was.
    EXPECT_NEAR(both[0].to, first[0].to, 1);
    EXPECT_NEAR(both[0].from, first[0].from, 1);
    EXPECT_LT(both[1].to, both[0].from) << "the second letter comes to its left";
    std::filesystem::remove_all(dir);
}

}  // namespace

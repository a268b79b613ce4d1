// The window loop on SDL's dummy video driver: input reaches the game, Escape quits, idle waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>

#include "backends/sdl/window.hpp"
#include "engine/ui.hpp"

namespace {

TEST(window_loop, waits_for_events_only_when_idle_and_until_the_next_timer) {
    const double never = std::numeric_limits<double>::infinity();
    struct wait_case {
        const char* name;
        bool idle;
        double now, due;
        int ms;
    };
    const wait_case cases[] = {
        {"busy", false, 1.0, 1.5, 0},
        {"idle with nothing scheduled", true, 1.0, never, -1},
        {"idle until a timer", true, 1.0, 1.5, 500},
        {"rounded up so the timer is due on waking", true, 1.0, 1.0101, 11},
        {"a timer already due", true, 2.0, 1.5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(sdl::idle_wait_ms(c.idle, c.now, c.due), c.ms) << c.name;
}

class counter : public engine::component {
public:
    int clicks = 0;
    void awake() override {
        object().get<engine::button>()->on_click.push_back([this] { ++clicks; });
    }
};

struct window_fixture : testing::Test {
    engine::runtime rt;
    counter* taps = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        rt.set_scene_list({{"menu", [this](engine::scene& s) {
                                auto& root = s.create("Canvas");
                                root.transform().position = engine::canvas_size * 0.5f;
                                root.transform().size = engine::canvas_size;
                                root.add<engine::image>("", engine::color32{20, 20, 40, 255});
                                auto& b = root.create_child("button");
                                b.transform().position = {0, 0};
                                b.transform().size = {400, 200};
                                b.add<engine::image>("button");
                                b.add<engine::button>();
                                taps = &b.add<counter>();
                            }}});
        rt.load_scene_now(0);
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    static void push_mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        SDL_PushEvent(&e);
    }
};

TEST_F(window_fixture, a_click_in_the_window_reaches_the_button_and_escape_quits) {
    engine::url_opener* before = &rt.urls();
    {
        sdl::window w(rt, {.width = 540, .height = 960, .mute = true});
        EXPECT_NE(&rt.urls(), before) << "addresses open through SDL in a window";
        EXPECT_FALSE(w.audio()) << "--mute opens no device";
        ASSERT_TRUE(w.step());  // the first frame
        EXPECT_EQ(w.renderer().frames(), 1u);
        // The window is 540 x 960: its centre is the canvas's centre, where the button is.
        push_mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
        push_mouse(SDL_MOUSEBUTTONUP, 272, 482);
        ASSERT_TRUE(w.step());
        EXPECT_EQ(taps->clicks, 1);
        // Outside the button.
        push_mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
        push_mouse(SDL_MOUSEBUTTONUP, 20, 20);
        ASSERT_TRUE(w.step());
        EXPECT_EQ(taps->clicks, 1);

        // Escape with nothing to go back to (no level, no panel) quits.
        SDL_Event esc{};
        esc.type = SDL_KEYDOWN;
        esc.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&esc);
        w.step();
        EXPECT_TRUE(rt.quit_requested());
        EXPECT_FALSE(w.step());
        EXPECT_FALSE(w.step()) << "stays quit";
    }
    EXPECT_EQ(&rt.urls(), before) << "the runtime gets its own opener back";
    rt.frame(1.0 / 60.0);  // and runs on without the window's renderer or audio
}

TEST_F(window_fixture, an_idle_scene_sleeps_until_its_timer_and_then_runs_it) {
    sdl::window w(rt, {.mute = true});
    ASSERT_TRUE(w.step());
    ASSERT_TRUE(rt.idle());
    bool fired = false;
    taps->invoke_after(0.05, [&] { fired = true; });
    const auto frames = w.frames_run();
    // The step sleeps until the call is due, then one frame runs it (a stray window event may
    // wake it early, costing a frame, never a busy loop).
    for (int i = 0; i < 4 && !fired; ++i) ASSERT_TRUE(w.step());
    EXPECT_TRUE(fired);
    EXPECT_LE(w.frames_run(), frames + 2);
    EXPECT_GE(rt.time().since_start, 0.05);
}

// Slides its object 10 canvas units a frame until it has gone `distance`.
class slider_probe : public engine::component {
public:
    float distance = 200;
    float moved = 0;
    void update() override {
        if (moved >= distance) return;
        object().transform().position.x += 10;
        moved += 10;
    }
    bool moving() const override { return moved < distance; }
};

TEST_F(window_fixture, frames_keep_coming_while_something_moves_and_stop_when_it_rests) {
    sdl::window w(rt, {.mute = true});
    ASSERT_TRUE(w.step());
    ASSERT_TRUE(rt.idle());
    auto& probe = rt.require("button").add<slider_probe>();
    // A watchdog: were the loop to sleep while the probe moves, only this timer would wake it.
    bool woke_by_timer = false;
    taps->invoke_after(2.0, [&] { woke_by_timer = true; });
    const double t0 = rt.time().since_start;
    for (int i = 0; i < 24 && probe.moving(); ++i) ASSERT_TRUE(w.step());
    EXPECT_FALSE(probe.moving()) << "the slide ended";
    EXPECT_FALSE(woke_by_timer);
    EXPECT_LT(rt.time().since_start - t0, 1.0) << "no frame waited";
    // At rest the window may sleep again (after a frame or two for the last move and any window
    // events to settle).
    for (int i = 0; i < 3 && !rt.idle(); ++i) w.step();
    EXPECT_TRUE(rt.idle());
    EXPECT_FALSE(woke_by_timer);
}

TEST_F(window_fixture, a_moving_scene_is_drawn_sixty_times_a_second_not_as_fast_as_it_can) {
    // The dummy driver's software renderer claims vsync, but its presents return at once.
    sdl::window w(rt, {.mute = true});
    ASSERT_TRUE(w.step());
    auto& probe = rt.require("button").add<slider_probe>();
    probe.distance = 1e9f;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(w.step());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(wall, 11.0 / 60.0);
}

}  // namespace

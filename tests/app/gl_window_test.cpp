// The window drawing through GL on a real X server (Xvfb), in software: only what changed is drawn
// into the back buffer, which is never swapped, and only what changed is copied to the screen.
// After every present the screen must hold the very picture of the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// After the test framework, whose names Xlib's macros (None, Bool) would replace.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/x_server.hpp"
#include "ads/simulated_network.hpp"
#include "backends/sdl/window.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace {

// What the X server shows in the window, top row first, as 0xRRGGBB.
std::vector<std::uint32_t> read_screen(SDL_Window* window, int w, int h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XImage* image =
        XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xffffff);
    XDestroyImage(image);
    return out;
}

// The GL back buffer, top row first, as 0xRRGGBB.
std::vector<std::uint32_t> read_back_buffer(sdl::window& w, int width, int height) {
    std::vector<std::uint32_t> out(std::size_t(width) * std::size_t(height));
    if (SDL_RenderReadPixels(w.renderer().handle(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) != 0)
        return {};
    for (auto& p : out) p &= 0xffffff;
    return out;
}

TEST(gl_window, copies_what_changed_to_the_screen_so_it_holds_the_back_buffer) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL keeps allocations, made by code it compiled at run time, that no suppression can
    // name: this runs in the unsanitized suite.
    GTEST_SKIP() << "GL under the address sanitizer";
#endif
    ASSERT_EQ(::access("/usr/bin/Xvfb", X_OK), 0) << "Xvfb is missing: run scripts/install-deps (xvfb)";
    test::x_server xvfb;
    ASSERT_FALSE(xvfb.display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    {
        engine::runtime rt;
        rt.random().seed(3);
        ads::simulated_network network(rt, ads::parse_network_settings("fill=0"));
        rt.provide<engine::ads_sdk>(&network);
        rt.set_scene_list(shell::scene_list());
        rt.load_scene_now(1);
        sdl::window_options o;
        o.width = 270, o.height = 480, o.mute = true;
        sdl::window w(rt, o);
        ASSERT_EQ(w.renderer().kind(), sdl::sdl_renderer::output::retained);
        ASSERT_TRUE(w.renderer().shows_areas()) << "Mesa's GLX copies areas of the back buffer";
        int partial = 0, differing = 0;
        // A finger along the board's top row and back, a lift, and the frames after.
        rt.queue_input({engine::input_event::touch_down, {120, 376}});
        for (int i = 0; i < 60; ++i) {
            const float x = 120 + 35 * float(i < 25 ? i : 50 - i);
            if (i < 50) rt.queue_input({engine::input_event::touch_move, {x, 376}});
            if (i == 50) rt.queue_input({engine::input_event::touch_up, {x, 376}});
            ASSERT_TRUE(w.scripted_frame(1.0 / 60));
            const auto drawn = w.renderer().last_drawn_pixels();
            if (drawn == 0) continue;
            if (drawn < 270 * 480) ++partial;
            const auto back = read_back_buffer(w, 270, 480);
            ASSERT_FALSE(back.empty()) << SDL_GetError();
            if (read_screen(w.handle(), 270, 480) != back) ++differing;
        }
        EXPECT_GT(partial, 5) << "the drag drew parts of the screen";
        EXPECT_EQ(differing, 0) << "frames whose screen was not the back buffer";
    }
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
}

}  // namespace

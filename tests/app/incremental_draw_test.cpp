// Drawing only what changed gives the very picture of drawing everything: real scenes of each mode
// played through pointer drags, fades, flights and panels, compared pixel for pixel every frame, in
// software and on SDL's GL renderers (Mesa's, drawing without a display).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "ads/simulated_network.hpp"
#include "app/script_runner.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace {

constexpr int width = 270, height = 480;

// Hands every frame to both: one renderer drawing only the changes, one drawing all of it, and
// compares what each holds once drawn (`read` gives it as ARGB rows; alpha is not compared).
// `use` readies one for drawing or reading (true: the one drawing the changes).
struct both_ways : engine::frame_renderer {
    sdl::sdl_renderer& changes;
    sdl::sdl_renderer& whole;
    std::function<std::vector<std::uint32_t>(bool changes)> read;
    std::function<void(bool changes)> use = [](bool) {};
    int frames = 0, differing = 0, changed = 0, partial = 0;
    std::string first_difference;

    both_ways(sdl::sdl_renderer& c, sdl::sdl_renderer& w, std::function<std::vector<std::uint32_t>(bool)> r)
        : changes(c), whole(w), read(std::move(r)) {}

    void render(const engine::draw_list& list) override {
        use(true);
        changes.render(list);
        use(false);
        whole.draw(list);
        ++frames;
        const auto drawn = changes.last_drawn_pixels();
        if (drawn > 0) ++changed;
        if (drawn > 0 && drawn < width * height) ++partial;
        const auto a = read(true), b = read(false);
        for (std::size_t i = 0; i < a.size(); ++i) {
            if ((a[i] & 0xffffff) == (b[i] & 0xffffff)) continue;
            if (differing++ == 0)
                first_difference = "frame " + std::to_string(frames) + ", row " + std::to_string(i / width) +
                                   ", column " + std::to_string(i % width);
            break;
        }
    }
};

// A level of each mode, with a drag across its board, a wait for the animations it starts, and
// the hint button; then the menu with its fades.
void play_every_mode(both_ways& out) {
    std::string script;
    for (const auto* mode : shell::modes_in_play_order())
        script += "load " + std::to_string(shell::first_scene_of(mode->name)) +
                  "\nframes 2\ndrag 300 900 800 1000 12\ndrag 800 700 300 1200 12\nwait 1\n"
                  "press 800 1700\nrelease\nwait 1.5\npress 280 1700\nrelease\nwait 1\n";
    script += "load 0\nwait 2\nquit\n";

    engine::runtime rt;
    rt.random().seed(7);
    ads::simulated_network network(rt, ads::parse_network_settings(""));
    rt.provide<engine::ads_sdk>(&network);
    rt.set_scene_list(shell::scene_list());
    rt.load_scene_now(1);
    rt.set_renderer(&out);
    app::script_runner runner(rt, std::cout);
    std::istringstream in(script);
    runner.run(in);
    rt.set_renderer(nullptr);
    EXPECT_EQ(out.differing, 0) << "first at " << out.first_difference << " of " << out.frames;
    EXPECT_GT(out.partial, out.changed / 2) << "most changes draw a part of the screen";
}

std::vector<std::uint32_t> surface_pixels(sdl::offscreen& o) {
    SDL_RenderFlush(o.renderer().handle());
    SDL_Surface* s = o.surface();
    std::vector<std::uint32_t> out(std::size_t(s->w) * std::size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + std::size_t(y) * s->w, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    std::size_t(s->w) * 4);
    return out;
}

TEST(incremental_drawing, draws_what_a_whole_redraw_draws_in_every_mode) {
    sdl::offscreen changes{width, height, sdl::find_fonts()};
    sdl::offscreen whole{width, height, sdl::find_fonts()};
    both_ways out(changes.renderer(), whole.renderer(), [&](bool c) { return surface_pixels(c ? changes : whole); });
    play_every_mode(out);
}

// On GL the changes go into a texture that holds the picture, copied to the back buffer for each
// present (what WebGL gets), or into a back buffer the platform keeps; what was presented is
// compared with the whole list drawn straight into the back buffer on the same renderer.
TEST(incremental_drawing, draws_what_a_whole_redraw_draws_on_gl) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL keeps allocations, made by code it compiled at run time, that no suppression can
    // name: this runs in the unsanitized suite.
    GTEST_SKIP() << "GL under the address sanitizer";
#endif
    struct gl_case {
        const char* driver;
        sdl::sdl_renderer::output kind;
    };
    for (const gl_case c : {gl_case{"opengl", sdl::sdl_renderer::output::layered},
                            gl_case{"opengles2", sdl::sdl_renderer::output::layered},
                            gl_case{"opengl", sdl::sdl_renderer::output::retained}}) {
        SCOPED_TRACE(std::string(c.driver) +
                     (c.kind == sdl::sdl_renderer::output::layered ? ", layered" : ", retained"));
        sdl::offscreen_gl changes(width, height, sdl::find_fonts(), c.driver, c.kind);
        sdl::offscreen_gl whole(width, height, sdl::find_fonts(), c.driver, sdl::sdl_renderer::output::redrawn);
        both_ways out(changes.renderer(), whole.renderer(), [&](bool ch) { return (ch ? changes : whole).pixels(); });
        out.use = [&](bool ch) { (ch ? changes : whole).make_current(); };
        play_every_mode(out);
        if (c.kind == sdl::sdl_renderer::output::layered) {
            EXPECT_NE(changes.renderer().layer(), nullptr) << "the picture is kept in a texture";
        }
    }
}

}  // namespace
